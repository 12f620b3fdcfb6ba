#pragma once
// gangrun --check-content: loads every scene, template and data asset of a content folder the way the
// game does and reports each problem (every warning and error the loading logs) with the file it came
// from; the log line itself names the object, component and field inside the file.

#include <string>
#include <vector>

namespace Gangrun {

struct ContentProblem {
    std::string file;     // the content file, relative to the content folder
    std::string message;  // what the loader said, naming the place inside the file
};

// Every problem of the content folder, in file order; empty when the content is sound.
std::vector<ContentProblem> CheckContent(const std::string& contentRoot);

// Prints the problems (one "file: message" line each) and a summary; returns the exit status (0 when
// there is none).
int RunContentCheck(const std::string& contentRoot);

}  // namespace Gangrun
