/*
 * Stores the splitter sizes as one comma-separated setting and reads them back strictly, giving
 * nothing at all rather than a partial list.
 */
#include "app/WindowState.h"

#include "platform/IniFile.h"

#include <QString>
#include <QStringList>

namespace pellisca::app {

std::optional<QList<int>> ReadSplitterSizes(const std::filesystem::path& settingsFile) {
    const IniFile ini = IniFile::Load(settingsFile);
    const QStringList fields =
        QString::fromStdString(ini.ReadString("Window", "Splitter")).split(',');
    // An empty text splits into one empty field, so it also ends here.
    if (fields.size() != 2) {
        return std::nullopt;
    }
    QList<int> sizes;
    for (const QString& field : fields) {
        bool ok = false;
        const int value = field.trimmed().toInt(&ok);
        // The upper limit also keeps the sum below from overflowing.
        if (!ok || value < 0 || value > 100000) {
            return std::nullopt;
        }
        sizes.append(value);
    }
    // One collapsed side is fine, as in "0,300", but "0,0" would leave nothing to show.
    if (sizes[0] + sizes[1] == 0) {
        return std::nullopt;
    }
    return sizes;
}

void WriteSplitterSizes(const std::filesystem::path& settingsFile, const QList<int>& sizes) {
    IniFile ini = IniFile::Load(settingsFile);
    QStringList fields;
    for (int size : sizes) {
        fields.append(QString::number(size));
    }
    ini.WriteString("Window", "Splitter", fields.join(',').toStdString());
    ini.Save(settingsFile);
}

} // namespace pellisca::app
