#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace tovix {

// One slot of the closing order: a form that may be loaded.
class FormSlot {
  public:
    virtual ~FormSlot() = default;
    // Unloads the form when one is loaded; nothing otherwise.
    virtual void Unload() = 0;
};

// One form loaded on demand: created and loaded on first use, at most one
// at a time, and destroyed only after the handler that unloaded it has
// returned (the form says so by emitting unloaded()). Once unloaded, form()
// answers nullptr at once, and the next Load() builds a new one.
//
// Form provides: Form_Load(), Unload(), isUnloaded() and the signal
// unloaded(). The gone callback, when set, is called as each form is
// destroyed.
template <class Form>
class FormHolder final : public FormSlot {
  public:
    // Builds a new form, not loaded yet.
    using Factory = std::function<Form*()>;

    // Without a factory nothing can be loaded until one is set.
    FormHolder() = default;
    explicit FormHolder(Factory make) : make_(std::move(make)) {}
    ~FormHolder() override { delete form_.data(); }
    FormHolder(const FormHolder&) = delete;
    FormHolder& operator=(const FormHolder&) = delete;

    void setFactory(Factory make) { make_ = std::move(make); }
    void setGone(std::function<void()> gone) { gone_ = std::move(gone); }
    bool canLoad() const { return static_cast<bool>(make_); }

    // The loaded form; nullptr when none is loaded.
    Form* form() const { return form_ && !form_->isUnloaded() ? form_.data() : nullptr; }

    // The loaded form, loading a new one when none is loaded (a factory must
    // be set).
    Form& Load() {
        if (Form* loaded = form()) {
            return *loaded;
        }
        Form* created = make_();
        form_ = created;
        QObject::connect(created, &Form::unloaded, created, &QObject::deleteLater);
        if (gone_) {
            QObject::connect(created, &QObject::destroyed, [gone = gone_] { gone(); });
        }
        created->Form_Load();
        return *created;
    }

    void Unload() override {
        if (Form* loaded = form()) {
            loaded->Unload();
        }
    }

  private:
    Factory make_;
    std::function<void()> gone_;
    QPointer<Form> form_;
};

}  // namespace tovix
