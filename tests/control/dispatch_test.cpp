// Hosts that script the control reach its members by dispatch identifier or
// name, and its event by identifier 1.

#include "controltest.h"

#include "dispatch.h"

using namespace orv;
using namespace orv::test;

namespace {

class DispatchTest : public ControlTest {
protected:
    // Declared in the derived class, so it is built after the control it refers to and destroyed
    // before it.
    OrvaleDispatch disp{control};
};

TEST_F(DispatchTest, MembersInDeclaredOrderWithTheirIdentifiers)
{
    QStringList got;
    // Identifiers are printed as unsigned hexadecimal without a prefix. The list must keep the
    // declared order, in which they run down from 68030005 to 68030000.
    for (const auto &m : OrvaleDispatch::members())
        got << QStringLiteral("%1=%2").arg(QLatin1String(m.name)).arg(quint32(m.dispid), 0, 16);
    EXPECT_EQ(got.join(u' ').toStdString(),
              "DatabaseName=68030005 AllowSys=68030004 AllowRename=68030003 AllowDelete=68030002 "
              "AllowEdit=68030001 SelectedItem=68030000");
    // Names are matched without regard to case. The event's name resolves too, although it is not
    // among the members listed above.
    EXPECT_EQ(disp.idOfName(QStringLiteral("allowedit")).value(), DispId::AllowEdit);
    EXPECT_EQ(disp.idOfName(QStringLiteral("ItemSelected")).value(), 1);
    EXPECT_EQ(disp.idOfName(QStringLiteral("Nope")).error().number, DispError::UnknownName);
}

TEST_F(DispatchTest, PutAndGetThroughIdentifiers)
{
    // Putting the name loads the database at once, as the lookup of KT1 right after it shows.
    ASSERT_TRUE(disp.invoke(DispId::DatabaseName, OrvaleDispatch::PropertyPut, {Variant(fake.schema->fileName)}));
    EXPECT_TRUE(tree().node(QStringLiteral("KT1")).ok());
    EXPECT_EQ(disp.invoke(DispId::DatabaseName, OrvaleDispatch::PropertyGet)->toText(), fake.schema->fileName);

    ASSERT_TRUE(disp.invoke(DispId::AllowRename, OrvaleDispatch::PropertyPut, {Variant(true)}));
    EXPECT_TRUE(control.allowRename());
    const Variant got = *disp.invoke(DispId::AllowRename, OrvaleDispatch::PropertyGet);
    EXPECT_EQ(got.type(), Variant::Boolean);
    EXPECT_EQ(got.toInt64().value(), -1) << "True is -1";
    // Values are coerced as late-bound callers expect.
    ASSERT_TRUE(disp.invoke(DispId::AllowRename, OrvaleDispatch::PropertyPut, {Variant(QStringLiteral("False"))}));
    EXPECT_FALSE(control.allowRename());
}

TEST_F(DispatchTest, RefusalsCarryAutomationCodes)
{
    // SelectedItem can be read but not put, and the refusal is the same as for an identifier that
    // does not exist.
    EXPECT_EQ(disp.invoke(DispId::SelectedItem, OrvaleDispatch::PropertyPut, {Variant(1)}).error().number,
              DispError::MemberNotFound);
    // Coercion has its limits: the text False is accepted for a Boolean, but maybe is a type
    // mismatch, and an empty argument list is reported as a wrong count.
    EXPECT_EQ(disp.invoke(DispId::AllowSys, OrvaleDispatch::PropertyPut, {Variant(QStringLiteral("maybe"))}).error().number,
              DispError::TypeMismatch);
    EXPECT_EQ(disp.invoke(DispId::AllowSys, OrvaleDispatch::PropertyPut, {}).error().number, DispError::BadParamCount);
    EXPECT_EQ(disp.invoke(0x1234, OrvaleDispatch::PropertyGet).error().number, DispError::MemberNotFound);
}

TEST_F(DispatchTest, EventAndSelectedItemThroughTheInterface)
{
    QList<QList<Variant>> events;
    // The arguments arrive in the event's own order: name, object, kind. For a click on T1 these
    // are T1, its table object and 0.
    disp.setEventSink([&](qint32 id, const QList<Variant> &args) {
        EXPECT_EQ(id, DispId::ItemSelected);
        events << args;
    });
    load();
    click(QStringLiteral("KT1"));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][0].toText(), QStringLiteral("T1"));
    EXPECT_EQ(events[0][1].objectValue()->name(), QStringLiteral("T1"));
    EXPECT_EQ(events[0][2].toInt64().value(), 0);
    const Variant sel = *disp.invoke(DispId::SelectedItem, OrvaleDispatch::PropertyGet);
    // The very object the event carried, not merely one of the same name.
    EXPECT_EQ(sel.objectValue(), events[0][1].objectValue());
    // An empty sink ends delivery, so the click on Q1 leaves the count at 1.
    disp.setEventSink({});
    click(QStringLiteral("KQ1"));
    EXPECT_EQ(events.size(), 1);
}

// The control is not the dispatch's to keep: once it is gone, calls fail
// with the automation code for a disconnected object instead of reaching it.
TEST(DispatchLifetime, TheControlGoneFirstDisconnects)
{
    // On the heap so that it can be deleted while the dispatch still exists.
    auto *control = new Orvale;
    OrvaleDispatch disp(*control);
    int events = 0;
    disp.setEventSink([&](qint32, const QList<Variant> &) { ++events; });
    delete control;
    EXPECT_EQ(disp.invoke(DispId::AllowSys, OrvaleDispatch::PropertyGet).error().number, DispError::Disconnected);
    EXPECT_EQ(disp.invoke(DispId::AllowSys, OrvaleDispatch::PropertyPut, {Variant(true)}).error().number,
              DispError::Disconnected);
    // Looking up a name fails as well, though it would read nothing from the control.
    EXPECT_EQ(disp.idOfName(QStringLiteral("AllowSys")).error().number, DispError::Disconnected);
    // Setting a sink now must also do without the control; the count stays 0 because nothing is
    // left to raise an event.
    disp.setEventSink([&](qint32, const QList<Variant> &) { ++events; });
    EXPECT_EQ(events, 0);
}

} // namespace
