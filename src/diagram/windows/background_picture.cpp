#include "diagram/windows/background_picture.h"

#include "shell/windows/MDIForm1.h"

namespace pz {

std::function<std::string()>& background_picture_text() {
    static std::function<std::string()> source;
    return source;
}

std::string background_picture() {
    if (background_picture_text()) return background_picture_text()();
    if (!MDIForm1::loaded()) return {};
    MDIForm1& main = MDIForm1::instance();
    if (main.current_system().empty()) return {};
    jet::Recordset& t16 = main.Data16.recordset();
    if (!t16.find_first(jet::eq("SYSTEM", main.current_system()))) return {};
    return t16.field("BACKGROUND_PICTURE").to_string();
}

}  // namespace pz
