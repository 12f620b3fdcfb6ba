/*
 * Keeps enabled filters on a shared list and caches each one's mesh id and Renderer, so repeated
 * queries stay cheap.
 */
#include "platform/render/MeshFilter.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"

namespace Platform {

MeshFilter::~MeshFilter() {
    Unlist();
}

MeshId MeshFilter::ResolvedMesh() {
    if (mesh != m_ResolvedName) {
        // Stored before the lookup, so a failed name is cached too and warns once.
        m_ResolvedName = mesh;
        m_Resolved = MeshLibrary::Global().Find(mesh);
        if (m_Resolved == kNoMesh)
            Log::Warning("MeshFilter on '" + Name() + "': no mesh named '" + mesh + "'");
    }
    return m_Resolved;
}

Renderer* MeshFilter::GetRenderer() {
    Renderer* renderer = m_Renderer.Get();
    if (!renderer) {
        renderer = GetComponent<Renderer>();
        m_Renderer = renderer;
    }
    return renderer;
}

void MeshFilter::OnEnable() {
    if (m_ListIndex >= 0) return;
    m_ListIndex = static_cast<int32_t>(List().size());
    List().push_back(this);
}

void MeshFilter::OnDisable() {
    Unlist();
}

void MeshFilter::Unlist() {
    if (m_ListIndex < 0) return;
    const auto index = static_cast<size_t>(m_ListIndex);
    // Fills the gap with the last filter, so removal is constant-time but reorders the list:
    // removing A from [A, B, C] leaves [C, B]. Clearing m_ListIndex comes last, as this filter may
    // itself be the last.
    List()[index] = List().back();
    List()[index]->m_ListIndex = m_ListIndex;
    List().pop_back();
    m_ListIndex = -1;
}

}  // namespace Platform
