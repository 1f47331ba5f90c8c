#pragma once

#include "report/ClassPool.h"
#include "web/ChartText.h"
#include "web/PoolBoundary.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the class's pool holds from call to call behind the entry points of
// PoolEntryPoints.h: the files that the teacher handed it (ClassPool.h), the
// name and the room of the file being handed over, and the texts composed
// from the pool for the page. Each entry point forwards to the method of the
// same name, whose contract is the entry point's. No method lets an
// exception out; a call out of order returns kOutOfOrder (or nothing) and
// changes nothing. Numbers are written with the decimal separator of the
// format settings, which muenz_set_decimal_separator sets in the pool's
// worker as in any other.

namespace web {

class PoolSession {
public:
    // muenz_pool_input: room for `bytes` bytes (a negative count: none) of
    // a file's name, valid until the next call.
    char* Input(std::int32_t bytes);

    // muenz_pool_offer: the file whose name is the first `nameBytes` bytes
    // of the input and which holds `fileBytes` bytes: room for its bytes,
    // valid until the next offer; null for a file too large to be read,
    // which is left out with its message (ClassPool::LeftOutForSize), and
    // for a size that is none (negative, or no number).
    char* Offer(std::int32_t nameBytes, double fileBytes);

    // muenz_pool_add: adds the file of the last offer with the bytes in its
    // room (ClassPool::Add). Returns 1; kOutOfOrder without an offer since
    // the last add.
    std::int32_t Add();

    // muenz_pool_begin: the teacher picks or drops files; the status counts
    // the files from here on.
    void Begin() noexcept;

    // muenz_pool_clear: an empty pool, as at start.
    void Clear();

    // muenz_pool_set_chart_view: the view that the class's chart is drawn
    // for from now on (ChartView::Clamped).
    void SetChartView(double width, double fontSize) noexcept;

    // muenz_pool_take: the text of the PoolTakeKind `kind`, valid until the
    // next call; nothing for a kind that is none; empty when there is no
    // room for it. A name or message in a line has each control character
    // as U+FFFD, so that it stays one line and one cell.
    std::optional<std::string_view> Take(std::int32_t kind);

    [[nodiscard]] const report::ClassPool& Pool() const noexcept { return pool_; }

private:
    [[nodiscard]] std::string Text(PoolTakeKind kind) const;

    report::ClassPool pool_;
    std::string input_;
    std::string name_;
    std::string file_;
    bool offered_ = false;
    std::size_t rowsBefore_ = 0;
    std::size_t faultsBefore_ = 0;
    ChartView view_;
    std::string taken_;
};

}  // namespace web
