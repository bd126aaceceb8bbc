/*
 * Keeps the undo and redo steps of an image and swaps their pixels with it, so one buffer per step
 * serves both directions. A push puts the old pixels on back_; Undo exchanges the last of them
 * with the image and moves the step to forward_, and Redo does the reverse. Histories made by
 * NewHistory share a budget that numbers their steps and, after a push, drops steps until the
 * total fits.
 */
#include "editor/TextureEditorHistory.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace pellisca {

namespace {

std::size_t BytesOf(const EditStep& step) {
    return step.Pixels.Pixels().size() + sizeof(EditStep);
}

// Exchange copies rows without bounds checks, so this test must come first. A whole step fits any
// image because it is swapped as one bitmap, size and format included.
bool Fits(const EditStep& step, const Bitmap& image) {
    if (step.Whole) {
        return true;
    }
    const PixelRect& a = step.Area;
    return step.Pixels.BitsPerPixel() == image.BitsPerPixel() && !a.Empty() && a.X >= 0 &&
           a.Y >= 0 && a.Right() <= image.Width() && a.Bottom() <= image.Height() &&
           step.Pixels.Width() == a.Width && step.Pixels.Height() == a.Height;
}

// Exchanges the step's pixels with the image's.
void Exchange(EditStep& step, Bitmap& image) {
    if (step.Whole) {
        std::swap(step.Pixels, image);
        return;
    }
    const int bytes = image.BitsPerPixel() / 8;
    const std::size_t length = static_cast<std::size_t>(step.Area.Width) * bytes;
    std::vector<std::uint8_t> row(length);
    for (int y = 0; y < step.Area.Height; ++y) {
        std::uint8_t* own = step.Pixels.Row(y);
        std::uint8_t* there = image.Row(step.Area.Y + y) + step.Area.X * bytes;
        // Afterwards the step holds what the image had, so exchanging a second time brings the
        // first state back.
        std::memcpy(row.data(), there, length);
        std::memcpy(there, own, length);
        std::memcpy(own, row.data(), length);
    }
}

} // namespace

EditHistory::EditHistory(std::shared_ptr<EditHistoryBudget> budget) : budget_(std::move(budget)) {}

std::size_t EditHistory::Bytes() const {
    // Summed afresh on each call, so a whole step that swapped in a larger or smaller image counts
    // at its present size.
    std::size_t total = 0;
    for (const EditStep& step : back_) {
        total += BytesOf(step);
    }
    for (const EditStep& step : forward_) {
        total += BytesOf(step);
    }
    return total;
}

void EditHistory::PushArea(const Bitmap& before, const PixelRect& area) {
    // Clipping keeps the row copies below inside the image. An area wholly outside makes no step
    // and leaves the redo steps alone.
    const PixelRect clipped = area.Clipped(before.Width(), before.Height());
    if (clipped.Empty()) {
        return;
    }
    EditStep step;
    step.Area = clipped;
    step.Pixels = Bitmap(clipped.Width, clipped.Height, before.BitsPerPixel());
    const int bytes = before.BitsPerPixel() / 8;
    const std::size_t length = static_cast<std::size_t>(clipped.Width) * bytes;
    for (int y = 0; y < clipped.Height; ++y) {
        std::memcpy(step.Pixels.Row(y), before.Row(clipped.Y + y) + clipped.X * bytes, length);
    }
    Push(std::move(step));
}

void EditHistory::PushWhole(Bitmap before) {
    EditStep step;
    step.Whole = true;
    step.Pixels = std::move(before);
    Push(std::move(step));
}

void EditHistory::Push(EditStep step) {
    forward_.clear();
    step.Order = budget_ ? budget_->NextOrder() : back_.size() + 1;
    back_.push_back(std::move(step));
    // The step must have its order and be in back_ before this, as Trim counts it and must
    // recognise it as the newest.
    if (budget_) {
        budget_->Trim(*this);
    }
}

bool EditHistory::Undo(Bitmap& image) {
    if (back_.empty()) {
        return false;
    }
    if (!Fits(back_.back(), image)) {
        Clear();
        return false;
    }
    // The exchange comes before the move, so the step arrives in forward_ with the pixels that
    // Redo needs.
    Exchange(back_.back(), image);
    forward_.push_back(std::move(back_.back()));
    back_.pop_back();
    return true;
}

bool EditHistory::Redo(Bitmap& image) {
    if (forward_.empty()) {
        return false;
    }
    if (!Fits(forward_.back(), image)) {
        Clear();
        return false;
    }
    Exchange(forward_.back(), image);
    back_.push_back(std::move(forward_.back()));
    forward_.pop_back();
    return true;
}

void EditHistory::Clear() {
    back_.clear();
    forward_.clear();
}

// The order of the step that DropOldest would take next, not always the lowest one: after steps 1,
// 2, 3 and two undos forward_ is {3, 2} and the answer is 3. An empty history gives the maximum,
// which Trim's comparison can never choose.
std::uint64_t EditHistory::OldestOrder() const {
    // Redo steps go before undo steps: they are the farthest from the image.
    if (!forward_.empty()) {
        return forward_.front().Order;
    }
    return back_.empty() ? std::numeric_limits<std::uint64_t>::max() : back_.front().Order;
}

bool EditHistory::DropOldest(std::uint64_t& order) {
    if (!forward_.empty()) {
        // The front was undone first and can only be redone after the steps behind it. Dropping
        // one of those instead would later exchange it with an image it does not follow from.
        forward_.erase(forward_.begin());
    } else if (!back_.empty()) {
        back_.pop_front();
    } else {
        return false;
    }
    order = OldestOrder();
    return true;
}

std::shared_ptr<EditHistory>
EditHistoryBudget::NewHistory(const std::shared_ptr<EditHistoryBudget>& self) {
    // The history owns a share of the budget while the budget holds only a weak pointer, so
    // neither keeps the other alive in a ring. Without a budget the history is unlimited.
    auto history = std::make_shared<EditHistory>(self);
    if (self) {
        self->histories_.push_back(history);
    }
    return history;
}

std::size_t EditHistoryBudget::Bytes() {
    // Removing the expired pointers first is what allows the loop below to use lock() without a
    // null test.
    std::erase_if(histories_, [](const std::weak_ptr<EditHistory>& h) { return h.expired(); });
    std::size_t total = 0;
    for (const auto& weak : histories_) {
        total += weak.lock()->Bytes();
    }
    return total;
}

void EditHistoryBudget::Trim(const EditHistory& keep) {
    std::size_t total = Bytes();
    while (total > limit_) {
        std::shared_ptr<EditHistory> oldest;
        std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
        for (const auto& weak : histories_) {
            std::shared_ptr<EditHistory> history = weak.lock();
            if (!history) {
                continue;
            }
            // Skips the pushed history once only its new step is left, while other histories may
            // be emptied. If a single new step exceeds the limit, all other steps go, no candidate
            // remains and the total stays above the limit.
            const bool onlyNewest =
                history.get() == &keep && history->forward_.empty() && history->back_.size() <= 1;
            if (!onlyNewest && history->OldestOrder() < best) {
                best = history->OldestOrder();
                oldest = history;
            }
        }
        std::uint64_t next = 0;
        if (!oldest) {
            return;
        }
        const std::size_t before = oldest->Bytes();
        if (!oldest->DropOldest(next)) {
            return;
        }
        total -= before - oldest->Bytes();
    }
}

} // namespace pellisca
