#pragma once

#include <string>
#include <vector>

namespace pellisca {

// A drop-down or list box of the preview as data: its item texts in order
// and the chosen one (-1 for none). The desktop controls mirror it.
struct TSelectionList {
    std::vector<std::string> Items;
    int Selected = -1;

    int Count() const { return static_cast<int>(Items.size()); }
    bool HasSelection() const { return Selected >= 0 && Selected < Count(); }
    // The chosen item's text; empty without a choice.
    std::string Text() const { return HasSelection() ? Items[Selected] : std::string(); }
    void Clear() {
        Items.clear();
        Selected = -1;
    }
    void Add(std::string item) { Items.push_back(std::move(item)); }
    // Chooses the first item equal to text (exactly); none when absent.
    void SelectText(const std::string& text) {
        Selected = -1;
        for (int i = 0; i < Count(); ++i) {
            if (Items[i] == text) {
                Selected = i;
                return;
            }
        }
    }
};

} // namespace pellisca
