/*
 * Maps TBuilderSettings to its sections and keys in the settings file. Read fills every field,
 * falling back to the struct's defaults for absent keys, and Write puts them back in the same
 * order. Lists are read as the non-empty values of a numbered key range, so gaps left by skipped
 * or empty entries close up on the next read.
 */
#include "builder/core/TBuilderSettings.h"

#include <algorithm>

#include "platform/text/TIniFile.h"

namespace qv {
namespace {

constexpr char kWindow[] = "Window";
constexpr char kRecent[] = "Recent";
constexpr char kBannerUrlList[] = "BannerURLList";
// DontCompressIcon is kept under Window, not here, both when read and when written.
constexpr char kSystem[] = "System";
constexpr char kPackageTarget[] = "PackageTarget";
constexpr char kDisplayLanguage[] = "DisplayLanguage";

std::string TemplateKey(size_t index) { return "Template" + std::to_string(index); }

// Appends the non-empty values of the keys in order.
template <class KeyOf>
void ReadList(const TIniFile& file, const char* section, size_t from, size_t to, KeyOf keyOf,
              std::vector<std::string>& list) {
    // Both bounds are inclusive: banner links use keys 1 to 9, templates keys 0 to 9.
    for (size_t i = from; i <= to; ++i) {
        std::string value = file.ReadString(section, keyOf(i), "");
        // Empty values are dropped, so stored keys "1" and "3" give a list of two entries.
        if (!value.empty()) list.push_back(std::move(value));
    }
}

}  // namespace

TBuilderSettings TBuilderSettings::Read(const TIniFile& file) {
    TBuilderSettings s;
    s.PosX = file.ReadInteger(kWindow, "PosX", -1);
    s.PosY = file.ReadInteger(kWindow, "PosY", -1);
    s.Width = file.ReadInteger(kWindow, "Width", -1);
    s.Height = file.ReadInteger(kWindow, "Height", -1);
    s.Maximize = file.ReadBool(kWindow, "Maximize", false);
    s.LanguageEditLeftWidth = file.ReadInteger(kWindow, "LanguageEditLeftWidth", -1);
    // Recent entries keep their slots, keys "1" to "4", and may be empty, unlike the lists.
    for (int i = 0; i < kRecentCount; ++i) s.Recent[i] = file.ReadString(kRecent, std::to_string(i + 1), "");
    ReadList(file, kBannerUrlList, 1, kBannerUrlsRead, [](size_t i) { return std::to_string(i); }, s.BannerUrls);
    s.FileInitDir = file.ReadString(kSystem, "FileInitDir", "");
    s.IconInitDir = file.ReadString(kSystem, "IconInitDir", "");
    s.SaveAsFilter = file.ReadInteger(kSystem, "SaveAsFilter", 1);
    s.CompressAsInitDir = file.ReadString(kSystem, "CompressAsInitDir", "");
    s.IconThumbWidth = file.ReadInteger(kSystem, "IconThumbWidth", 340);
    s.IconThumbHeight = file.ReadInteger(kSystem, "IconThumbHeight", 48);
    s.DontCompressIcon = file.ReadBool(kWindow, "DontCompressIcon", false);
    s.PackageTarget = TPackageTarget::FromSetting(file.ReadString(kSystem, kPackageTarget, ""));
    ReadList(file, kSystem, 0, kTemplates - 1, TemplateKey, s.Templates);
    s.DisplayLanguage = file.ReadString(kSystem, kDisplayLanguage, "");
    return s;
}

void TBuilderSettings::Write(TIniFile& file) const {
    // While maximized, the stored normal bounds are left untouched, so a later restored window
    // gets them back.
    if (!Maximize) {
        file.WriteInteger(kWindow, "PosX", PosX);
        file.WriteInteger(kWindow, "PosY", PosY);
        file.WriteInteger(kWindow, "Width", Width);
        file.WriteInteger(kWindow, "Height", Height);
    }
    file.WriteBool(kWindow, "Maximize", Maximize);
    file.WriteInteger(kWindow, "LanguageEditLeftWidth", LanguageEditLeftWidth);
    for (int i = 0; i < kRecentCount; ++i) file.WriteString(kRecent, std::to_string(i + 1), Recent[i]);
    const size_t links = std::min<size_t>(BannerUrls.size(), kBannerUrlsWritten);
    for (size_t i = 0; i < links; ++i)
        if (!BannerUrls[i].empty()) file.WriteString(kBannerUrlList, std::to_string(i + 1), BannerUrls[i]);
    file.WriteString(kSystem, "FileInitDir", FileInitDir);
    file.WriteString(kSystem, "IconInitDir", IconInitDir);
    file.WriteInteger(kSystem, "SaveAsFilter", SaveAsFilter);
    file.WriteString(kSystem, "CompressAsInitDir", CompressAsInitDir);
    file.WriteInteger(kSystem, "IconThumbWidth", IconThumbWidth);
    file.WriteInteger(kSystem, "IconThumbHeight", IconThumbHeight);
    file.WriteBool(kWindow, "DontCompressIcon", DontCompressIcon);
    file.WriteString(kSystem, kPackageTarget, PackageTarget.SettingText());
    const size_t templates = std::min<size_t>(Templates.size(), kTemplates);
    // Empty templates are written too; on reading they are dropped and the ones after them move
    // up.
    for (size_t i = 0; i < templates; ++i) file.WriteString(kSystem, TemplateKey(i), Templates[i]);
    // An empty choice writes nothing, so any value already stored under this key stays in the
    // file.
    if (!DisplayLanguage.empty()) file.WriteString(kSystem, kDisplayLanguage, DisplayLanguage);
}

}  // namespace qv
