#pragma once

#include "editor/TextureEditorBrush.h"
#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace pellisca {

class EditHistoryBudget;

// One step of an image's history: the pixels of a rectangle as they were
// on the other side of the step (a stroke), or the whole other image (a
// Revert or a reload). Undo and redo exchange them with the image.
struct EditStep {
    PixelRect Area;
    Bitmap Pixels;
    bool Whole = false;
    std::uint64_t Order = 0; // when it was made, over all images of a budget
};

// The undo and redo steps of one image. Shares a memory budget with the
// other images of the project; the budget drops the oldest steps first.
class EditHistory {
public:
    explicit EditHistory(std::shared_ptr<EditHistoryBudget> budget = nullptr);

    bool CanUndo() const { return !back_.empty(); }
    bool CanRedo() const { return !forward_.empty(); }
    std::size_t UndoSteps() const { return back_.size(); }
    std::size_t RedoSteps() const { return forward_.size(); }
    std::size_t Bytes() const;

    // A stroke changed the area: before holds the image as it was. Clears
    // the redo steps.
    void PushArea(const Bitmap& before, const PixelRect& area);
    // The whole image was replaced: before is the image it was.
    void PushWhole(Bitmap before);
    // Step back or forward on the image; false when there is no step. A
    // step that no longer fits the image (replaced from outside) clears the
    // history and returns false.
    bool Undo(Bitmap& image);
    bool Redo(Bitmap& image);
    void Clear();

private:
    friend class EditHistoryBudget;
    void Push(EditStep step);
    bool DropOldest(std::uint64_t& order);
    std::uint64_t OldestOrder() const;

    std::shared_ptr<EditHistoryBudget> budget_;
    std::deque<EditStep> back_;     // oldest first
    std::vector<EditStep> forward_; // most recently undone last
};

// The memory all histories of a project may hold together.
class EditHistoryBudget {
public:
    static constexpr std::size_t DefaultLimit = 64u * 1024u * 1024u;

    explicit EditHistoryBudget(std::size_t limit = DefaultLimit) : limit_(limit) {}
    std::size_t Limit() const { return limit_; }
    std::size_t Bytes();

    // A new history that counts against this budget.
    static std::shared_ptr<EditHistory> NewHistory(const std::shared_ptr<EditHistoryBudget>& self);

private:
    friend class EditHistory;
    std::uint64_t NextOrder() { return ++order_; }
    // Drops the oldest steps of all histories until they fit; the newest
    // step of the history just pushed to is always kept.
    void Trim(const EditHistory& keep);

    std::size_t limit_;
    std::uint64_t order_ = 0;
    std::vector<std::weak_ptr<EditHistory>> histories_;
};

} // namespace pellisca
