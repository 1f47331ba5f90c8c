#include "platform/gui/qt/TErrorBox.h"

#include <QString>

namespace gui {

namespace {

constexpr QChar kEllipsis(0x2026);

// `text` itself when it has at most kDisplayLimit characters; else its first
// and last characters around kEllipsis, kDisplayLimit in all, never cutting
// a character written as two UTF-16 units in half.
QString ShortenedForDisplay(const QString& text)
{
    if (text.size() <= TErrorBox::kDisplayLimit) return text;
    const qsizetype tailSize = (TErrorBox::kDisplayLimit - 1) / 2;
    qsizetype headSize = TErrorBox::kDisplayLimit - 1 - tailSize;
    if (text.at(headSize - 1).isHighSurrogate()) --headSize;
    qsizetype tailStart = text.size() - tailSize;
    if (text.at(tailStart).isLowSurrogate()) ++tailStart;
    return text.left(headSize) + kEllipsis + text.mid(tailStart);
}

}  // namespace

TErrorBox::TErrorBox(const QString& caption, const std::string& text)
{
    setIcon(QMessageBox::Critical);
    setStandardButtons(QMessageBox::Ok);
    setWindowTitle(caption);
    setTextFormat(Qt::PlainText);
    setText(ShortenedForDisplay(QString::fromStdString(text)));
}

}  // namespace gui
