// A public header whose second build changes two Qt-typed declarations: the
// return type of TreeNode::image() and the type of Item::name.
#pragma once

#include <QByteArray>
#include <QString>

#define PROBE_EXPORT __attribute__((visibility("default")))

namespace orv {

struct PROBE_EXPORT Item {
#ifdef ORV_PROBE_CHANGED
    QByteArray name;
#else
    QString name;
#endif
    int number = 0;
};

class PROBE_EXPORT TreeNode {
public:
    TreeNode();
#ifdef ORV_PROBE_CHANGED
    QByteArray image() const;
#else
    QString image() const;
#endif
    Item item() const;
    void setKey(const QString &key);

private:
    int m_key = 0;
};

} // namespace orv
