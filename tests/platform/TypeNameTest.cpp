/*
 * Checks how a type's readable name is cut out of a compiler's function signature. A table of
 * signatures in the `[with T = ...; ...]` and `[T = ...]` styles goes through
 * TypeNameFromSignature, and a direct test asks TypeNameOf for real types under the compiler in
 * use.
 */
#include "platform/TypeName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "platform/Transform.h"

namespace {

struct SignatureCase {
    const char* what;
    const char* signature;
    const char* name;
};

class TypeNameFromSignatureTest : public testing::TestWithParam<SignatureCase> {};

TEST_P(TypeNameFromSignatureTest, ReadsTheNamedType) {
    EXPECT_EQ(Platform::TypeNameFromSignature(GetParam().signature), GetParam().name);
}

// The name ends at the ';' or ']' outside its own brackets, so the comma in the map and the ']' of
// Arr[2] stay in it. Text without a "T = " part comes back whole.
INSTANTIATE_TEST_SUITE_P(
    Forms, TypeNameFromSignatureTest,
    testing::Values(
        SignatureCase{"gcc",
                      "const string& Platform::TypeNameOf() [with T = Corvane::Managers::EventManager; "
                      "std::string = std::__cxx11::basic_string<char>]",
                      "Corvane::Managers::EventManager"},
        SignatureCase{"clang", "const std::string &Platform::TypeNameOf() [T = Corvane::Data::ShopItem]",
                      "Corvane::Data::ShopItem"},
        SignatureCase{"template arguments with their own separators",
                      "f() [with T = Holder<std::map<int, char>, Arr[2]>; U = int]",
                      "Holder<std::map<int, char>, Arr[2]>"},
        SignatureCase{"clang, template argument", "f() [T = Holder<Arr[2]>]", "Holder<Arr[2]>"},
        SignatureCase{"no type in it", "int main()", "int main()"}),
    [](const testing::TestParamInfo<SignatureCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "clang, template
        // argument" becomes clang__template_argument.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(TypeNameOf, IsTheQualifiedNameOfTheType) {
    EXPECT_EQ(Platform::TypeNameOf<Platform::Transform>(), "Platform::Transform");
    // Standard libraries spell the rest of the name differently, so only the start is compared.
    EXPECT_EQ((Platform::TypeNameOf<std::map<int, char>>().rfind("std::", 0)), 0u);
}

}  // namespace
