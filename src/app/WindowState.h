#pragma once

#include <QList>
#include <filesystem>
#include <optional>

namespace pellisca::app {

// The main window's splitter sizes, kept in the settings file as
// [Window] Splitter=left,right. Other content of the file is kept.
std::optional<QList<int>> ReadSplitterSizes(const std::filesystem::path& settingsFile);
void WriteSplitterSizes(const std::filesystem::path& settingsFile, const QList<int>& sizes);

} // namespace pellisca::app
