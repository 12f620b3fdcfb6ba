#pragma once
// Which mesh an object shows. The object's Renderer says with which materials (submesh i with slot i).
//
// Content: {"type": "MeshFilter", "mesh": "Member"}; mesh names are those of MeshLibrary.
// While enabled on an active object, a mesh filter is on the list the render system walks, so drawing
// does not search the whole world every frame.

#include <string>
#include <vector>

#include "platform/ObjectBehaviour.h"
#include "platform/render/MeshLibrary.h"

namespace Platform {

class Renderer;

class MeshFilter final : public ObjectBehaviour {
public:
    MeshFilter() = default;
    ~MeshFilter() override;

    std::string mesh = "Cube";

    // The library id of `mesh` (looked up again when the name changes); kNoMesh for an unknown name,
    // which is logged once.
    MeshId ResolvedMesh();
    // The Renderer on the same object, found on first use.
    Renderer* GetRenderer();

    // Every enabled mesh filter on an active object, of every world.
    static const std::vector<MeshFilter*>& Active() { return List(); }

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    // Never destroyed: filters may unlist themselves while the program's statics are torn down.
    static std::vector<MeshFilter*>& List() {
        static auto* list = new std::vector<MeshFilter*>();
        return *list;
    }
    int32_t m_ListIndex = -1;
    std::string m_ResolvedName;
    MeshId m_Resolved = kNoMesh;
    Ref<Renderer> m_Renderer;
};

}  // namespace Platform
