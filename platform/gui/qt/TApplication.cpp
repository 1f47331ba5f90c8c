/*
 * Sets up the toolkit's application object, runs the event loop for the main form and turns
 * exceptions caught in event handlers into modal error boxes. Handlers come in through
 * HandleEventException, which goes by way of the global Application pointer or, while that is
 * null, straight to HandleCaught. Either way the current exception is rethrown to sort it by type,
 * so a catch block must be active.
 */
#include "platform/gui/qt/TApplication.h"

#include "platform/gui/qt/TErrorBox.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatingPoint.h"
#include "platform/rtl/FormatSettings.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QWidget>

namespace gui {

TApplication* Application = nullptr;

namespace {

constexpr char kIconResource[] = ":/MAINICON";

void ShowErrorBox(const QString& title, const rtl::Exception& exception)
{
    TErrorBox box(title, rtl::ErrorBoxText(exception.Message()));
    box.exec();
}

// The handling of the exception being caught, with `title` as the caption.
void HandleCaught(const QString& title)
{
    // A widget that kept its grab would go on receiving the mouse input meant for the modal box.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    try {
        throw;
    } catch (const rtl::EAbort&) {
    } catch (...) {
        ShowErrorBox(title, rtl::Exception(rtl::CurrentExceptionText(rtl::ForeignExceptionText::kEmpty)));
    }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
{
    rtl::InitFloatingPointUnit();
    rtl::GetFormatSettings();
    application_ = std::make_unique<QApplication>(argc, argv);
    application_->installEventFilter(this);
    // QCoreApplication knows the file path only once the application object exists.
    title_ = TitleOfExecutable(QCoreApplication::applicationFilePath());
    QApplication::setWindowIcon(QIcon(kIconResource));
    Application = this;
}

TApplication::~TApplication()
{
    // Cleared before the members go: forms_ is destroyed first and application_ last, since
    // widgets must not outlive the QApplication.
    Application = nullptr;
}

void TApplication::SetApplicationId(const char* id)
{
    QGuiApplication::setApplicationName(id);
    QGuiApplication::setDesktopFileName(id);
}

void TApplication::Initialize() {}

void TApplication::Run()
{
    forms_.front()->show();
    QApplication::exec();
}

void TApplication::ShowException(const rtl::Exception& exception)
{
    ShowErrorBox(title_, exception);
}

void TApplication::HandleException()
{
    HandleCaught(title_);
}

const QString& TApplication::Title() const noexcept
{
    return title_;
}

QString TApplication::TitleOfExecutable(const QString& path)
{
    // Without a "/" lastIndexOf gives -1, so mid(0) keeps the whole path.
    QString name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.indexOf('.');
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    // A first character outside the BMP takes two UTF-16 units, which must stay together.
    const qsizetype first = name.at(0).isHighSurrogate() ? 2 : 1;
    return name.left(first) + QLocale::system().toLower(name.mid(first));
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == application_.get() && event->type() == QEvent::LocaleChange) rtl::GetFormatSettings();
    return QObject::eventFilter(watched, event);
}

void HandleEventException()
{
    if (Application != nullptr) Application->HandleException();
    else HandleCaught(TApplication::TitleOfExecutable(QCoreApplication::applicationFilePath()));
}

}  // namespace gui
