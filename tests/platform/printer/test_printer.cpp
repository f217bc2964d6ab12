// The printer object: print position after a line, after text on a line, after Line, new page and
// end of job; a PDF job writes a file that opens and holds the text printed.
#include "platform/printer/painter_printer.h"
#include "platform/printer/recording_printer.h"
#include "platform/vb/kept_files.h"
#include "support/env_guard.h"

#include <QPrinter>

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using prn::PrintResult;
using prn::RecordingPrinter;

namespace {

// A Gui application for the painter printers (fonts and paint devices need one).
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_printer";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QGuiApplication* app_ = nullptr;
};
::testing::Environment* const gui_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::filesystem::path temp_file(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("pz_printer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
        ::pclose(p);
    }
    return out;
}

}  // namespace

TEST(RecordingPrinter, PrintLineMovesToTheLeftEdgeOfTheNextLine) {
    RecordingPrinter p;
    p.set_font_size(9);                 // 90 twips a character, 216 a line
    p.set_current_x(500);
    p.set_current_y(1000);
    p.print_line("ABC");
    EXPECT_DOUBLE_EQ(p.current_x(), 0);
    EXPECT_DOUBLE_EQ(p.current_y(), 1216);
    p.print_text("AB");                 // stays on the line, after the text
    EXPECT_DOUBLE_EQ(p.current_x(), 180);
    EXPECT_DOUBLE_EQ(p.current_y(), 1216);
    p.print_line();                     // an empty line still moves down
    EXPECT_DOUBLE_EQ(p.current_y(), 1432);
    p.print_at_column(5, "X");          // column 5: four characters in
    auto t = p.texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[0].x, 500);
    EXPECT_DOUBLE_EQ(t[0].y, 1000);
    EXPECT_DOUBLE_EQ(t[2].x, 360);
    EXPECT_DOUBLE_EQ(t[2].y, 1432);
    EXPECT_EQ(t[2].font.name, "ARIAL");
}

TEST(RecordingPrinter, LineEndsAtItsEndPointAndPagesStartAtTheTop) {
    RecordingPrinter p;
    p.line(10, 20, 300, 40);
    EXPECT_DOUBLE_EQ(p.current_x(), 300);
    EXPECT_DOUBLE_EQ(p.current_y(), 40);
    EXPECT_EQ(p.page(), 1);
    p.new_page();
    EXPECT_EQ(p.page(), 2);
    EXPECT_DOUBLE_EQ(p.current_x(), 0);
    EXPECT_DOUBLE_EQ(p.current_y(), 0);
    p.print_line("page two");
    PrintResult r = p.end_doc();
    EXPECT_EQ(r.status, PrintResult::Status::Printed);
    EXPECT_EQ(p.page(), 0);
    ASSERT_EQ(p.ops().size(), 4u);
    EXPECT_EQ(p.ops()[1].kind, RecordingPrinter::Op::Kind::NewPage);
    EXPECT_EQ(p.ops()[2].page, 2);
    EXPECT_EQ(p.ops()[3].kind, RecordingPrinter::Op::Kind::EndDoc);
}

TEST(RecordingPrinter, EndingAJobWithoutOutputPrintsNothing) {
    RecordingPrinter p;
    EXPECT_EQ(p.end_doc().status, PrintResult::Status::NothingPrinted);
    EXPECT_EQ(p.jobs_ended(), 0);
}

TEST(PdfPrinter, PrintableAreaIsLetterLessQuarterInchMargins) {
    auto p = prn::PainterPrinter::pdf(temp_file("area.pdf").string());
    EXPECT_NEAR(p->scale_width(), 11520, 2);
    EXPECT_NEAR(p->scale_height(), 15120, 2);
    p->set_font_name("ARIAL");
    p->set_font_size(9);
    // Arial 9 points: a line is a little more than 9 points (180 twips) high.
    EXPECT_GT(p->text_height("X"), 180);
    EXPECT_LT(p->text_height("X"), 260);
    EXPECT_GT(p->text_width("WWWW"), p->text_width("iiii"));
}

TEST(PdfPrinter, WritesAFileThatOpensAndHoldsTheText) {
    auto path = temp_file("job.pdf");
    std::filesystem::remove(path);
    auto p = prn::PainterPrinter::pdf(path.string());
    p->print_line("FIRST PAGE LINE");
    p->line(0, 1000, 5000, 1000);
    p->new_page();
    p->print_line("SECOND PAGE LINE");
    PrintResult r = p->end_doc();
    ASSERT_EQ(r.status, PrintResult::Status::Printed) << r.message;
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        std::string text = run("pdftotext -layout '" + path.string() + "' -");
        EXPECT_NE(text.find("FIRST PAGE LINE"), std::string::npos) << text;
        EXPECT_NE(text.find("SECOND PAGE LINE"), std::string::npos) << text;
        EXPECT_NE(text.find('\f'), std::string::npos);   // two pages
    }
}

TEST(PdfPrinter, AFileThatCannotBeWrittenIsAFailureWithAMessage) {
    auto p = prn::PainterPrinter::pdf("/nonexistent-folder/x/job.pdf");
    p->print_line("lost");
    PrintResult r = p->end_doc();
    EXPECT_EQ(r.status, PrintResult::Status::Failed);
    EXPECT_NE(r.message.find("/nonexistent-folder/x/job.pdf"), std::string::npos) << r.message;
}

// A listing is never printed over the open project or the seed database, neither to a PDF file nor
// by the print dialog's print to file: the job fails with the message naming the file, which keeps
// its bytes.
TEST(PainterPrinter, NothingIsPrintedOverTheOpenProjectOrTheSeed) {
    const auto project = temp_file("open-project.mdb");
    const auto data = temp_file("data");
    std::filesystem::create_directories(data);
    const auto seed = data / "seedv3.mdb";
    for (const auto& f : {project, seed}) std::ofstream(f, std::ios::binary) << "project bytes";
    pz::test::EnvGuard own_data("PZ_DATA_DIR", data.c_str());
    vb::set_open_project_source([&project] { return project.string(); });
    struct Case {
        std::string path;
        std::string says;
    };
    for (const Case& c : {Case{project.string(), "' is the open project."},
                          Case{seed.string(), "' is the seed database that new projects are copied from."}}) {
        for (bool print_to_file : {false, true}) {
            std::unique_ptr<prn::Printer> p;
            if (print_to_file)
                p = prn::PainterPrinter::system([&c](QPrinter& printer) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(QString::fromStdString(c.path));
                    return true;
                });
            else
                p = prn::PainterPrinter::pdf(c.path);
            p->print_line("a listing");
            const PrintResult r = p->end_doc();
            EXPECT_EQ(r.status, PrintResult::Status::Failed) << c.path;
            EXPECT_EQ(r.message, "'" + c.path + c.says + "\rNothing was written. Choose another file name.");
            std::ifstream in(c.path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "project bytes") << c.path;
        }
    }
    vb::set_open_project_source(nullptr);
}

// The column lists print in "COURIER NEW": a fixed pitch on the PDF as on paper, so that a column
// starts at the same place on every line whatever letters come before it. Arial is proportional.
TEST(PdfPrinter, CourierIsAFixedPitchAndArialIsNot) {
    auto p = prn::PainterPrinter::pdf(temp_file("pitch.pdf").string());
    p->set_font_size(9);
    p->set_font_name("COURIER NEW");
    const double narrow = p->text_width("iiiiiiiiii"), wide = p->text_width("MMMMMMMMMM");
    EXPECT_NEAR(narrow, wide, 1.0);
    // 9 points: a Courier character is 0.6 em wide, 10 of them 54 points = 1080 twips.
    EXPECT_NEAR(wide, 1080.0, 30.0);
    p->set_font_name("ARIAL");
    EXPECT_LT(p->text_width("iiiiiiiiii") * 1.5, p->text_width("MMMMMMMMMM"));
}
