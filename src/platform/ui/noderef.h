#pragma once
// A counted handle of a tree node's record (treemodel.h): the record lives
// while the tree links it or a handle holds it, so a Node (treeview.h) stays
// safe to use after its node has gone.

#include <utility>

namespace orv {

struct NodeData;

class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(NodeData *d);
    NodeRef(const NodeRef &o) : NodeRef(o.m_d) {}
    NodeRef(NodeRef &&o) noexcept : m_d(std::exchange(o.m_d, nullptr)) {}
    NodeRef &operator=(NodeRef o) noexcept
    {
        std::swap(m_d, o.m_d);
        return *this;
    }
    ~NodeRef() { release(m_d); }

    NodeData *get() const { return m_d; }
    NodeData *operator->() const { return m_d; }
    explicit operator bool() const { return m_d != nullptr; }
    bool operator==(const NodeRef &o) const { return m_d == o.m_d; }
    void reset() { *this = NodeRef(); }

    // Drops one count of d; the last one frees it (it must have left its tree).
    static void release(NodeData *d);

private:
    NodeData *m_d = nullptr; // counted
};

} // namespace orv
