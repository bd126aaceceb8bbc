/*
 * Passes project events on to replaceable functions, so the window can attach its reactions
 * without deriving a class. Each override tests its function first, because calling an empty
 * std::function throws; an unset one simply ignores the event. Handlers run inside the event call,
 * before it returns.
 */
#pragma once

#include "project/ProjectRefresh.h"

#include <functional>

namespace pellisca::app {

// The main window's answer to project changes: each event calls its
// handler when one is set.
class WindowRefresh : public ProjectRefresh {
public:
    // Whatever a handler captures must live as long as the handler is set.
    std::function<void(Project&)> OnTexturesChanged;
    std::function<void(Project&)> OnPreviewListsChanged;
    std::function<void(Project&, const ProjectNode&)> OnSkinAdded;
    std::function<void(Project&)> OnModelChanged;

    void TexturesChanged(Project& project) override {
        if (OnTexturesChanged) {
            OnTexturesChanged(project);
        }
    }
    void PreviewListsChanged(Project& project) override {
        if (OnPreviewListsChanged) {
            OnPreviewListsChanged(project);
        }
    }
    void SkinAdded(Project& project, const ProjectNode& skin) override {
        if (OnSkinAdded) {
            OnSkinAdded(project, skin);
        }
    }
    void ModelChanged(Project& project) override {
        if (OnModelChanged) {
            OnModelChanged(project);
        }
    }
};

} // namespace pellisca::app
