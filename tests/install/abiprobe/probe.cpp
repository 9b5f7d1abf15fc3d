/*
 * Defines the probe class with trivial bodies, ORV_PROBE_CHANGED choosing whether image() returns
 * QByteArray or QString.
 */
#include "probe.h"

namespace orv {

TreeNode::TreeNode() = default;
#ifdef ORV_PROBE_CHANGED
QByteArray TreeNode::image() const { return {}; }
#else
QString TreeNode::image() const { return {}; }
#endif
Item TreeNode::item() const { return {}; }
void TreeNode::setKey(const QString &key) { m_key = int(key.size()); }

} // namespace orv
