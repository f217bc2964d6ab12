// File dialogs: the service that shows them (tests replace it). Windows use it through the common
// dialog control (common_dialog.h).
//
// Filter strings keep the old form, pairs of description and patterns joined by "|":
//   "Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*"
// "*.*" stands for every file, as it did; several patterns in one pair are separated by ";".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;          // empty: the toolkit's own title
    std::string filter;         // old form, see above
    int filter_index = 1;       // 1-based pair chosen when the dialog opens
    std::string file_name;      // initial name or pattern ("*.plt")
    std::string initial_dir;
    std::string default_ext;    // without the dot; appended to a chosen name that has no extension
    bool overwrite_prompt = false;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The full path chosen, or nothing when the user cancelled.
    virtual std::optional<std::string> choose(const FileDialogRequest& request) = 0;
};

class QtFileDialogService : public FileDialogService {
public:
    std::optional<std::string> choose(const FileDialogRequest& request) override;
};

// One description and its patterns, from an old filter string.
struct FilterPair {
    std::string description;
    std::vector<std::string> patterns;   // "*.*" given as "*"
};
std::vector<FilterPair> parse_filter(std::string_view old_filter);
// The same filter as Qt name filters: "Pymo Database (*.mdb)", "All files (*)".
std::vector<std::string> qt_name_filters(std::string_view old_filter);

}  // namespace forms
