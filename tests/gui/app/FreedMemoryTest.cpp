// The heap handed back once a form has gone: after its deferred deletion,
// once however many forms went in one pass, and again for the next one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>

#include "FakeMemory.h"
#include "WaitUntil.h"
#include "app/FormHolder.h"
#include "app/FreedMemory.h"

namespace tovix {
namespace {

// The least a FormHolder needs of a form.
class StubForm final : public QDialog {
    Q_OBJECT
  public:
    void Form_Load() {}
    void Unload() {
        unloaded_ = true;
        Q_EMIT unloaded();
    }
    bool isUnloaded() const { return unloaded_; }

  Q_SIGNALS:
    void unloaded();

  private:
    bool unloaded_ = false;
};

TEST(FreedMemory, HandedBackOnceTheUnloadedFormsAreGone) {
    FakeMemory memory;
    FreedMemory freed(memory);
    FormHolder<StubForm> first([] { return new StubForm; });
    FormHolder<StubForm> second([] { return new StubForm; });
    for (FormHolder<StubForm>* holder : {&first, &second}) {
        holder->setGone([&] { freed.returnSoon(); });
    }
    first.Load();
    second.Load();
    first.Unload();
    second.Unload();
    EXPECT_EQ(memory.returns, 0) << "not from inside the handler that unloaded them";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(freed.pending());
    EXPECT_EQ(memory.returns, 0);
    ASSERT_TRUE(WaitUntil([&] { return memory.returns > 0; }));
    EXPECT_EQ(memory.returns, 1) << "one return for both";

    first.Load();
    first.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(WaitUntil([&] { return memory.returns == 2; }));
}

}  // namespace
}  // namespace tovix

#include "FreedMemoryTest.moc"
