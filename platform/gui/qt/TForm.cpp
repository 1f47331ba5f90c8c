#include "platform/gui/qt/TForm.h"

#include "platform/gui/qt/TButton.h"
#include "platform/gui/qt/TCheckBox.h"
#include "platform/gui/qt/TEdit.h"
#include "platform/gui/qt/TLabel.h"
#include "platform/gui/qt/TMemo.h"
#include "platform/rtl/Exception.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QUiLoader>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace gui {

namespace {

// Descriptions are laid out for a narrow design font. DejaVu Sans at the
// same pixel height runs about a seventh wider, and rounding each glyph's
// advance to whole pixels adds more, so the form narrows its font to four
// fifths (synthetically, or through DejaVu Sans Condensed where that is
// installed) to keep every caption within the width its description gives
// it: "Anzahl Wiederholungen:" takes 107 or 111 of its 116 pixels.
constexpr int kFontStretch = 80;
// Horizontal hinting would widen glyphs by a desktop setting that the form
// cannot see; hinted vertically only, the widths are the outlines' own.
constexpr QFont::HintingPreference kFontHinting = QFont::PreferVerticalHinting;

template <class Control>
QWidget* Make(QWidget* parent)
{
    return new Control(parent);
}

struct ControlClass {
    const char* name;
    QWidget* (*make)(QWidget* parent);
};

// The classes a description may name for its controls.
constexpr ControlClass kControlClasses[] = {
    {"TButton", &Make<TButton>}, {"TCheckBox", &Make<TCheckBox>}, {"TEdit", &Make<TEdit>},
    {"TLabel", &Make<TLabel>},   {"TMemo", &Make<TMemo>},
};

// Builds the form from its description: the root is the form itself, its
// controls go onto the form's client area, and nothing but the control
// classes above is created. Records the first fault instead of creating a
// widget of some other class.
class FormLoader : public QUiLoader {
public:
    FormLoader(TForm& form, QWidget& client) : form_(form), client_(client)
    {
        // Designer plugins would bring in widgets (and libraries) of their own.
        clearPluginPaths();
    }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (parent == nullptr) {
            if (className != QLatin1String(form_.metaObject()->className())) {
                Fail("the form's class is " + className);
                return nullptr;
            }
            form_.setObjectName(name);
            return &form_;
        }
        for (const ControlClass& c : kControlClasses) {
            if (className != QLatin1String(c.name)) continue;
            QWidget* control = c.make(parent == &form_ ? &client_ : parent);
            control->setObjectName(name);
            controls_.push_back(control);
            return control;
        }
        Fail("class " + className + " not found");
        return nullptr;
    }

    // The first fault, or an empty text.
    [[nodiscard]] const QString& Fault() const noexcept { return fault_; }

    // Every control created, in the order of the description.
    [[nodiscard]] const std::vector<QWidget*>& Controls() const noexcept { return controls_; }

private:
    void Fail(const QString& fault)
    {
        if (fault_.isEmpty()) fault_ = fault;
    }

    TForm& form_;
    QWidget& client_;
    QString fault_;
    std::vector<QWidget*> controls_;
};

// Collects the toolkit's warnings while it lives: the form loader reports a
// tab stop, a connection or a value it cannot apply only as a warning.
// Debug and info messages go on to the handler that was installed before.
class WarningCapture {
public:
    WarningCapture() : previous_(qInstallMessageHandler(&Record)) { current_ = this; }
    ~WarningCapture()
    {
        current_ = nullptr;
        qInstallMessageHandler(previous_);
    }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    [[nodiscard]] const QStringList& Warnings() const noexcept { return warnings_; }

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (current_ == nullptr) return;
        if (type != QtDebugMsg && type != QtInfoMsg) current_->warnings_.push_back(message);
        else if (current_->previous_ != nullptr) current_->previous_(type, context, message);
    }

    static inline WarningCapture* current_ = nullptr;
    QtMessageHandler previous_;
    QStringList warnings_;
};

// The description's fault as an exception naming the form's class.
rtl::Exception ReadError(const char* className, const QString& fault)
{
    return rtl::Exception("Error reading form " + std::string(className) + ": " + fault.toStdString());
}

// The method `name` that the form's class (below TForm) declares with one
// TObject* parameter, or an invalid method.
QMetaMethod FindHandler(const QMetaObject& meta, const QString& name)
{
    for (int i = TForm::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.name() == name.toLatin1() && method.parameterCount() == 1 &&
            method.parameterMetaType(0) == QMetaType::fromType<TObject*>())
            return method;
    }
    return {};
}

// Raises when a description set a property that no class of `objects`
// declares: the loader keeps such a property as a dynamic one, silently.
void CheckPropertiesDeclared(const char* className, const std::vector<QObject*>& objects)
{
    for (const QObject* object : objects) {
        for (const QByteArray& name : object->dynamicPropertyNames())
            throw ReadError(className, "property " + object->objectName() + "." + name + " not found");
    }
}

// Points every published field of `form` (a property that a class below
// TForm declares) at the control of its name on `client`; raises when there
// is none or it is not of the field's class.
void BindFields(TForm& form, const QWidget& client)
{
    const QMetaObject& meta = *form.metaObject();
    for (int i = TForm::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
        const QMetaProperty field = meta.property(i);
        const QMetaObject* fieldClass = field.metaType().metaObject();
        QObject* control = client.findChild<QObject*>(field.name(), Qt::FindDirectChildrenOnly);
        if (control == nullptr) throw ReadError(meta.className(), QString("field ") + field.name() + " not found");
        if (fieldClass == nullptr || !control->metaObject()->inherits(fieldClass) ||
            !field.write(&form, QVariant::fromValue(control)))
            throw ReadError(meta.className(), QString("field ") + field.name() + " is not of its control's class");
    }
}

// Binds each button's OnClick to the handler of `form` that the description
// names for it; raises when `form` has no such handler.
void BindHandlers(TForm& form, const QWidget& client)
{
    const QMetaObject& meta = *form.metaObject();
    for (TButton* button : client.findChildren<TButton*>(Qt::FindDirectChildrenOnly)) {
        const QString name = button->OnClickName();
        if (name.isEmpty()) continue;
        const QMetaMethod handler = FindHandler(meta, name);
        if (!handler.isValid())
            throw ReadError(meta.className(), "method " + name + " of " + button->objectName() + ".OnClick not found");
        button->OnClick = [&form, handler](TObject* Sender) {
            static_cast<void>(handler.invoke(&form, Qt::DirectConnection, Q_ARG(TObject*, Sender)));
        };
    }
}

// Makes each label on `client` the buddy of the control that the
// description names for it; raises when `client` has no control of that name.
void BindBuddies(const char* className, const QWidget& client)
{
    for (TLabel* label : client.findChildren<TLabel*>(Qt::FindDirectChildrenOnly)) {
        const QString name = label->BuddyName();
        if (name.isEmpty()) continue;
        auto* control = client.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (control == nullptr)
            throw ReadError(className, "control " + name + " of " + label->objectName() + ".Buddy not found");
        label->setBuddy(control);
    }
}

// The screen whose available area holds the most of `frame`, or the
// primary screen when none holds any of it; null without any screen.
const QScreen* ScreenOf(const QRect& frame)
{
    const QScreen* best = QGuiApplication::primaryScreen();
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry() & frame;
        const qint64 area = qint64{shared.width()} * shared.height();
        if (area > most) {
            best = screen;
            most = area;
        }
    }
    return best;
}

// `frame` moved the least that brings it into `area`, and cut to the area's
// width or height where it is wider or higher.
QRect Within(const QRect& frame, const QRect& area)
{
    const QSize size = frame.size().boundedTo(area.size());
    const QPoint topLeft(std::clamp(frame.left(), area.left(), area.left() + area.width() - size.width()),
                         std::clamp(frame.top(), area.top(), area.top() + area.height() - size.height()));
    return {topLeft, size};
}

}  // namespace

TForm::TForm() : client_(new QWidget)
{
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(client_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);
}

TForm::~TForm() = default;

int TForm::Left() const
{
    return pos().x();
}

void TForm::SetLeft(int left)
{
    move(left, pos().y());
}

int TForm::Top() const
{
    return pos().y();
}

void TForm::SetTop(int top)
{
    move(pos().x(), top);
}

int TForm::Width() const
{
    return width() + 2 * kFrameWidth;
}

void TForm::SetWidth(int width)
{
    resize(width - 2 * kFrameWidth, height());
}

int TForm::Height() const
{
    return height() + kCaptionHeight + kFrameWidth;
}

void TForm::SetHeight(int height)
{
    resize(width(), height - kCaptionHeight - kFrameWidth);
}

int TForm::FontHeight() const
{
    return -QFontInfo(font()).pixelSize();
}

void TForm::SetFontHeight(int height)
{
    QFont f = font();
    f.setPixelSize(-height);
    f.setStretch(kFontStretch);
    f.setHintingPreference(kFontHinting);
    setFont(f);
}

void TForm::setVisible(bool visible)
{
    // Placed before the toolkit creates the window: moved after that, but
    // before the window manager has framed it, the window would have its
    // client area at the position instead of its frame.
    const QRect frame(Left(), Top(), Width(), Height());
    const QScreen* screen = visible && !isVisible() ? ScreenOf(frame) : nullptr;
    if (screen != nullptr) {
        const QRect placed = Within(frame, screen->availableGeometry());
        if (placed != frame) {
            SetWidth(placed.width());
            SetHeight(placed.height());
            move(placed.topLeft());
        }
    }
    QWidget::setVisible(visible);
}

void TForm::ReadDescription()
{
    const char* className = metaObject()->className();
    QFile description(":/" + QString::fromLatin1(className).toUpper());
    if (!description.open(QIODevice::ReadOnly))
        throw rtl::EResNotFound("Resource " + std::string(className) + " not found");

    FormLoader loader(*this, *client_);
    QWidget* root = nullptr;
    QStringList warnings;
    {
        const WarningCapture capture;
        root = loader.load(&description);
        warnings = capture.Warnings();
    }
    if (!loader.Fault().isEmpty()) throw ReadError(className, loader.Fault());
    if (root != this) throw ReadError(className, loader.errorString());
    if (!warnings.isEmpty()) throw ReadError(className, warnings.front());

    std::vector<QObject*> described{this};
    described.insert(described.end(), loader.Controls().begin(), loader.Controls().end());
    CheckPropertiesDeclared(className, described);
    BindFields(*this, *client_);
    BindHandlers(*this, *client_);
    BindBuddies(className, *client_);

    QRect extent;
    for (const QWidget* control : loader.Controls()) extent |= control->geometry();
    client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

}  // namespace gui
