#include "platform/forms/file_dialog.h"

#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/services.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include <filesystem>

namespace forms {

namespace {

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t p = s.find(sep, start);
        parts.emplace_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return parts;
}

std::string trim(std::string s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// The description without a trailing "(patterns)" that repeats the patterns.
std::string bare_description(const std::string& d) {
    std::string t = trim(d);
    if (!t.empty() && t.back() == ')') {
        auto open = t.rfind('(');
        if (open != std::string::npos) return trim(t.substr(0, open));
    }
    return t;
}

}  // namespace

std::vector<FilterPair> parse_filter(std::string_view old_filter) {
    std::vector<FilterPair> pairs;
    if (old_filter.empty()) return pairs;
    auto parts = split(old_filter, '|');
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FilterPair pair;
        pair.description = parts[i];
        std::string patterns = i + 1 < parts.size() ? parts[i + 1] : std::string("*");
        for (auto& p : split(patterns, ';')) {
            std::string t = trim(p);
            if (t.empty()) continue;
            pair.patterns.push_back(t == "*.*" ? std::string("*") : t);
        }
        if (pair.patterns.empty()) pair.patterns.push_back("*");
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::vector<std::string> qt_name_filters(std::string_view old_filter) {
    std::vector<std::string> out;
    for (auto& pair : parse_filter(old_filter)) {
        std::string joined;
        for (auto& p : pair.patterns) joined += (joined.empty() ? "" : " ") + p;
        std::string d = bare_description(pair.description);
        out.push_back(d.empty() ? joined : d + " (" + joined + ")");
    }
    return out;
}

std::optional<std::string> QtFileDialogService::choose(const FileDialogRequest& request) {
    QFileDialog dialog(dialog_parent(), QString::fromStdString(request.title));
    dialog.setAcceptMode(request.mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogMode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.overwrite_prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters;
    for (auto& f : qt_name_filters(request.filter)) filters << QString::fromStdString(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int i = request.filter_index - 1;
        if (i >= 0 && i < filters.size()) dialog.selectNameFilter(filters[i]);
    }
    if (!request.default_ext.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.default_ext));
    std::filesystem::path initial(request.file_name);
    if (!request.initial_dir.empty()) dialog.setDirectory(QString::fromStdString(request.initial_dir));
    else if (initial.has_parent_path()) dialog.setDirectory(QString::fromStdString(initial.parent_path().string()));
    bool pattern = request.file_name.find_first_of("*?") != std::string::npos;
    if (!request.file_name.empty() && !pattern)
        dialog.selectFile(QString::fromStdString(initial.filename().string()));
    open_in_view(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace forms
