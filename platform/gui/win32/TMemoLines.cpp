/*
 * Collects appended lines in a string and inserts them into the edit control in one step. The
 * first Add of a run reads the box's length and ending; later ones rely on that state until Flush
 * closes the run.
 */
#include "platform/gui/win32/TMemoLines.h"

#include "platform/gui/win32/WideText.h"
#include "platform/rtl/MemoCapacity.h"

#include <windows.h>

namespace gui {

namespace {

constexpr wchar_t kLineBreak[] = L"\r\n";
constexpr std::size_t kLineBreakUnits = 2;

// Whether the text of `memo` is empty or ends with a line break: its last
// line (wrapped pieces counting as lines) is then empty.
bool EndsWithBreak(HWND memo)
{
    const LRESULT lines = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    // EM_LINELENGTH takes a character index, not a line number, so the line is turned into its
    // first character.
    const LRESULT lastLineStart = SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
    return SendMessageW(memo, EM_LINELENGTH, static_cast<WPARAM>(lastLineStart), 0) == 0;
}

}  // namespace

TMemoLines::TMemoLines(HWND memo) noexcept : memo_(memo) {}

void TMemoLines::Add(const std::string& line)
{
    if (!pendingOpen_) {
        characters_ = static_cast<std::size_t>(GetWindowTextLengthW(memo_));
        endsWithBreak_ = characters_ == 0 || EndsWithBreak(memo_);
        pendingOpen_ = true;
    }
    const std::wstring wide = Utf16(line);
    // Checked before pending_ changes, so a raised exception leaves the earlier lines intact.
    rtl::CheckMemoRoom(characters_ + pending_.size(), wide.size() + kLineBreakUnits);
    if (endsWithBreak_) {
        pending_ += wide;
        pending_ += kLineBreak;
    } else {
        pending_ += kLineBreak;
        pending_ += wide;
        // After "ab", an empty line adds only the break, so the next line "c" goes in as "c" and a
        // break.
        endsWithBreak_ = wide.empty();
    }
}

void TMemoLines::Flush()
{
    if (!pendingOpen_) return;
    pendingOpen_ = false;
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(memo_));
    // Equal ends select nothing, so the replacement below inserts.
    SendMessageW(memo_, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(memo_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(pending_.c_str()));
    SendMessageW(memo_, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(memo_, EM_SCROLLCARET, 0, 0);
    std::wstring().swap(pending_);
}

}  // namespace gui
