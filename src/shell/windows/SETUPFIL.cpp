#include "shell/windows/SETUPFIL.h"

#include "database/engine/globals.h"
#include "database/engine/settings_file.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace pz {

std::string report_folder_from_field(const std::string& field, const std::string& current_folder) {
    std::string t = field.empty() ? current_folder : field;
    const long n = vb::Len(t);
    if (!t.empty() && t.back() == '/') {
        // a folder already
    } else if (vb::InStr(vb::Right(t, 4), ".") > 0) {
        if (n > 4) {
            // The last "." among the last five characters, then the nearest "/" before it.
            long dot = 0;
            for (long i = n; i >= n - 4 && i >= 1; --i) {
                if (vb::Mid(t, i, 1) == ".") {
                    dot = i;
                    break;
                }
            }
            long slash = 0;
            for (long j = dot - 1; j >= 1; --j) {
                if (vb::Mid(t, j, 1) == "/") {
                    slash = j;
                    break;
                }
            }
            if (slash > 0) t = vb::Left(t, slash);
        }
    } else {
        t += "/";
    }
    return vb::Trim(t);
}

SETUPFIL::SETUPFIL() {
    forms::apply_layout_font(*this);
    setObjectName("SETUPFIL");
    setWindowTitle(QStringLiteral("Setup Files"));
    forms::set_twips_size(*this, 8100, 3225);

    const char* captions[] = {"Diagram Palette Path && Filename (PymoZqV3.PLT)", "Report Files Path (location of *.prt files)"};
    const std::string examples[] = {"example:  " + default_palette_file() + " ", "example:  " + default_report_folder()};
    const double tops[] = {120, 1440};
    for (int i = 0; i < 2; ++i) {
        // The stored caption as it is: a frame title shows a doubled ampersand as one, while a
        // single one would be taken for a mnemonic and vanish.
        auto* frame = new QGroupBox(QString::fromLatin1(captions[i]), this);
        forms::set_twips_geometry(*frame, 120, tops[i], 7875, 1215);
        Frame1.add(i, frame);
        auto* text = new forms::TextBox(frame);
        forms::set_twips_geometry(*text, 180, 420, 7515, 285);
        Text1.add(i, text);
        auto* example = new QLabel(QString::fromStdString(examples[i]), frame);
        forms::set_twips_geometry(*example, 180, 720, 6195, 195);
        example->setFont(forms::layout_font(*this, 7.0));
        Label1.add(i == 0 ? 1 : 0, example);
        auto* browse = new QPushButton(QStringLiteral("Browse"), frame);
        forms::set_twips_geometry(*browse, 6600, 780, 1092, 285);
        Command2.add(i, browse);
    }
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    forms::set_twips_geometry(*cancel, 5520, 2820, 1092, 285);
    forms::set_twips_geometry(*done, 6720, 2820, 1092, 285);
    Command1.add(0, done);
    Command1.add(1, cancel);
    forms::connect_clicks(Command2, this, [this](int i) { forms::run_event([this, i] { Command2_Click(i); }); });
    forms::connect_clicks(Command1, this, [this](int i) { forms::run_event([this, i] { Command1_Click(i); }); });
    Form_Load();
}

void SETUPFIL::Form_Load() {
    forms::centre_in_view(*this);
    Text1[0]->set_text(DIAGRAM_PALETTE_FILE);
    Text1[1]->set_text(REPORT_FILE_PATH);
}

void SETUPFIL::Command2_Click(int Index) {
    if (Index == 0) {
        CMDialog1.Filter = "Pymo Palette File (*.plt)|*.plt|All files (*.*)|*.*";
        CMDialog1.FileName = "*.plt";
    } else {
        CMDialog1.Filter = "Pymo Report Files (*.rpt)|*.rpt|All files (*.*)|*.*";
        CMDialog1.FileName = "*.rpt";
    }
    CMDialog1.CancelError = false;
    if (!CMDialog1.ShowOpen()) return;
    Text1[Index]->set_text(CMDialog1.FileName);
}

void SETUPFIL::Command1_Click(int Index) {
    if (Index != 0) {
        reject();
        return;
    }
    const std::string palette = Text1[0]->text();
    if (vb::Len(palette) > 1) DIAGRAM_PALETTE_FILE = vb::Trim(palette);
    std::error_code ec;
    std::string here = std::filesystem::current_path(ec).string();
    std::string folder = report_folder_from_field(Text1[1]->text(), here);
    Text1[1]->set_text(folder);
    REPORT_FILE_PATH = folder;
    WRITE_INI_FILE(REPORT_FILE_PATH, 4);
    accept();
}

}  // namespace pz
