#include "app/NotifyPump.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <utility>

namespace morvek::app {

namespace {

constexpr const char* kAttachedProperty = "morvek_notify_attached";
// The value a slider settles on, while its "valuechanged" waits in the event queue.
constexpr const char* kSettlingProperty = "morvek_settling_value";

bool HasNotifySignal(const QWidget* control) {
    return control->metaObject()->indexOfSignal("notify(QString)") >= 0;
}

}  // namespace

CNotifyPump::CNotifyPump(Sink sink, QObject* parent) : QObject(parent), sink_(std::move(sink)) {}

void CNotifyPump::Attach(QWidget* root) {
    if (root == nullptr) return;
    AttachOne(root);
    for (QWidget* control : root->findChildren<QWidget*>()) AttachOne(control);
}

void CNotifyPump::Send(const QString& type, QWidget* sender, int param) {
    if (!sink_) return;
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    msg.sName = sender ? sender->objectName() : QString();
    msg.wParam = param;
    sink_(msg);
}

void CNotifyPump::AttachOne(QWidget* control) {
    if (control->property(kAttachedProperty).toBool()) return;
    control->setProperty(kAttachedProperty, true);

    if (HasNotifySignal(control)) connect(control, SIGNAL(notify(QString)), this, SLOT(OnControlNotify(QString)));

    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { Send("click", button); });
        connect(button, &QAbstractButton::toggled, this, [this, button](bool on) { Send("selectchanged", button, on); });
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        connect(slider, &QAbstractSlider::sliderMoved, this, [this, slider](int v) { Send("movevaluechanged", slider, v); });
        connect(slider, &QAbstractSlider::sliderReleased, this,
                [this, slider] { Send("valuechanged", slider, slider->value()); });
        connect(slider, &QAbstractSlider::valueChanged, this, [this, slider](int value) {
            // Keys, wheel, page clicks, the accessibility interface or anything else that sets
            // the value without holding the handle: the value goes once the changes of this turn
            // of the event loop are over. A drag sends once, on release. The pages show their
            // model with signals blocked, so a refresh sends nothing and does not change what
            // was chosen.
            if (slider->isSliderDown()) return;
            const bool queued = slider->property(kSettlingProperty).isValid();
            slider->setProperty(kSettlingProperty, value);
            if (queued) return;
            QMetaObject::invokeMethod(
                this,
                [this, slider = QPointer<QAbstractSlider>(slider)] {
                    if (!slider) return;
                    const int settled = slider->property(kSettlingProperty).toInt();
                    slider->setProperty(kSettlingProperty, QVariant());
                    Send("valuechanged", slider, settled);
                },
                Qt::QueuedConnection);
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, &QComboBox::activated, this, [this, combo](int index) { Send("itemselect", combo, index); });
    } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        connect(view, &QAbstractItemView::clicked, this,
                [this, view](const QModelIndex& index) { Send("itemclick", view, index.row()); });
        connect(view, &QAbstractItemView::activated, this,
                [this, view](const QModelIndex& index) { Send("itemactivate", view, index.row()); });
        connect(view, &QAbstractItemView::pressed, this,
                [this, view](const QModelIndex& index) { Send("itemselect", view, index.row()); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Send("textchanged", edit); });
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { Send("return", edit); });
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        connect(text, &QTextEdit::textChanged, this, [this, text] { Send("textchanged", text); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] { Send("textchanged", plain); });
    }
    control->installEventFilter(this);
}

bool CNotifyPump::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            Send("setfocus", control);
            break;
        case QEvent::FocusOut:
            Send("killfocus", control);
            break;
        case QEvent::ChildPolished:
            // A control made later under an attached one (a list's rows) sends its notifications
            // too: it is attached once it is complete, before it is first shown.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) Attach(child);
            break;
        default:
            break;
    }
    return false;
}

void CNotifyPump::OnControlNotify(const QString& type) { Send(type, qobject_cast<QWidget*>(sender())); }

}  // namespace morvek::app
