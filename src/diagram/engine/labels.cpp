#include "diagram/engine/labels.h"

#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <cctype>

namespace pz {

namespace {

constexpr char CR = '\r';

// The label text built so far, with the carriage return put before each line but the first.
class Lines {
public:
    explicit Lines(std::string first = {}) : text_(std::move(first)) {}
    // Starts a line: the separator when the text is not empty (the value may still add nothing).
    std::string& line() {
        if (!text_.empty()) text_ += CR;
        return text_;
    }
    void add(const std::string& line_text) { line() += line_text; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

std::string f2(double v) { return vb::Format(v, "0.00"); }
std::string f4(double v) { return vb::Format(v, "0.0000"); }
std::string f2s(float v) { return vb::Format(v, "0.00"); }

float single(const jet::Recordset& rs, const char* field) {
    const jet::Value v = rs.field(field);
    return v.is_null() ? 0.0f : v.as_single();
}

std::string text(const jet::Recordset& rs, const char* field) { return rs.field(field).to_string(); }

std::string folded(const std::string& name) {
    std::string s = vb::Trim(name);
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

LabelBuilder::Results read_results(const jet::Recordset& rs) {
    LabelBuilder::Results r;
    r.P_LOCAL_CA = single(rs, "P_LOCAL_CA");
    r.P_UPSTREAM_CA = single(rs, "P_UPSTREAM_CA");
    r.TOTALCA = single(rs, "TOTALCA");
    r.TC = single(rs, "TC");
    r.INTENSITY = single(rs, "INTENSITY");
    r.JLOSS = single(rs, "JLOSS");
    r.HGL_AT_NODE = single(rs, "HGL_AT_NODE");
    r.CLEARENCE = single(rs, "CLEARENCE");
    r.TF = single(rs, "TF");
    r.Qbasetot = single(rs, "Qbasetot");
    r.Qro = single(rs, "Qro");
    r.Q = single(rs, "Q");
    r.HGL_UP = single(rs, "HGL_UP");
    r.HGL_DN = single(rs, "HGL_DN");
    r.LENGTH = single(rs, "LENGTH");
    r.VELOCITY = single(rs, "VELOCITY");
    r.VELOCITY_PHYS = single(rs, "VELOCITY_PHYS");
    r.CAPACITY = single(rs, "CAPACITY");
    const jet::Value cond = rs.field("FLOW_COND");
    if (!cond.is_null()) r.FLOW_COND = cond.as_string();
    return r;
}

}  // namespace

LabelBuilder::LabelBuilder(LabelContext context, bool preload) : c_(std::move(context)), preload_(preload) {}

const DisplaySet* LabelBuilder::display_set() {
    if (preload_ && set_) return &*set_;
    jet::Recordset& t27 = c_.cursors.Data27.recordset();
    if (!t27.find_first(jet::eq("RECNUM", display_set_record(c_.label_set_index)))) return nullptr;
    set_ = DisplaySet::read(t27);
    return &*set_;
}

void LabelBuilder::find_system_row() {
    c_.cursors.Data16.recordset().find_first(jet::eq("SYSTEM", vb::Trim(c_.system)));
}

const LabelBuilder::Results* LabelBuilder::results_for(const std::string& system, const std::string& from) {
    if (preload_) {
        if (!results_loaded_) {
            results_loaded_ = true;
            jet::Recordset rs(c_.cursors.db, jet::Source::table("T60").where("SYSTEM", vb::Trim(c_.system)));
            for (; !rs.eof(); rs.move_next()) results_.try_emplace(folded(rs.field("FROM").to_string()), read_results(rs));
        }
        const auto it = results_.find(folded(from));
        return it == results_.end() ? nullptr : &it->second;
    }
    jet::Recordset& t60 = c_.cursors.DATA60.recordset();
    if (!t60.find_first(jet::eq("SYSTEM", system) && jet::eq("FROM", from))) return nullptr;
    single_ = read_results(t60);
    return &single_;
}

LabelBuilder::Pipe LabelBuilder::pipe(const std::string& name) {
    const std::string key = folded(name);
    if (preload_) {
        const auto it = pipes_.find(key);
        if (it != pipes_.end()) return it->second;
    }
    Pipe p;
    jet::Recordset& t7 = c_.cursors.Data7.recordset();
    if (t7.find_first(jet::eq("NAME", vb::Trim(name)))) {
        p.found = true;
        p.n = single(t7, "N");
        p.height = single(t7, "HEIGHT");
    }
    if (preload_) pipes_.emplace(key, p);
    return p;
}

std::string LabelBuilder::node_label() {
    const jet::Recordset& node = c_.cursors.Data51.recordset();
    const std::string name = text(node, "NAME");
    const DisplaySet* set = display_set();
    if (set == nullptr) {
        jet::Recordset& t27 = c_.cursors.Data27.recordset();
        t27.add_new();
        t27.set("RECNUM", display_set_record(c_.label_set_index));
        t27.update();
        return name;
    }
    find_system_row();
    const jet::Recordset& t16 = c_.cursors.Data16.recordset();
    const bool have_system = t16.has_current() && !t16.no_match();
    const float defaults[3] = {have_system ? single(t16, "AREA1") : 0.0f, have_system ? single(t16, "AREA2") : 0.0f,
                               have_system ? single(t16, "AREA3") : 0.0f};

    Lines out(name);
    if (set->on("LVSINT2")) out.add(text(node, "STATION") + " (" + f2s(single(node, "OFFSET")) + ")");
    if (set->on("LVSINT3")) out.line() += text(node, "STRUCT_NAME");
    if (set->on("LVSINT4")) out.add("InEl: " + f2s(single(node, "INLET_ELEV")));
    if (set->on("LVSINT5")) out.add("MinHGL: " + f2s(single(node, "MIN_HGL")));
    if (set->on("LVSINT6")) out.add("xLosCoef: " + f2s(single(node, "JUNC_LOSS_COEFF")));
    if (set->on("LVSINT7")) out.add("InitTc: " + f2s(single(node, "TC")));
    if (set->on("LVSINT8")) out.add("BaseFlow: " + f2s(single(node, "BASE_FLOW")));

    static const char* const area_fields[3] = {"P_C1DA", "P_C2DA", "P_C3DA"};
    static const char* const own_fields[3] = {"RUNOFF_C1", "RUNOFF_C2", "RUNOFF_C3"};
    static const char* const lock_fields[3] = {"CALC_RUNOFF_C1", "CALC_RUNOFF_C2", "CALC_RUNOFF_C3"};
    static const char* const area_switches[3] = {"LVSINT9", "LVSINT10", "LVSINT11"};
    const bool any_area = set->on("LVSINT9") || set->on("LVSINT10") || set->on("LVSINT11") || set->on("LVSINT12");
    if (any_area) {
        float area[3];
        float coefficient[3];
        for (int k = 0; k < 3; ++k) {
            area[k] = single(node, area_fields[k]);
            coefficient[k] = switch_on(node.field(lock_fields[k])) ? defaults[k] : single(node, own_fields[k]);
        }
        for (int k = 0; k < 3; ++k)
            if (set->on(area_switches[k]))
                out.add("Area" + std::to_string(k + 1) + ": " + f2s(area[k]) + " (" + f2s(coefficient[k]) + ")");
        if (set->on("LVSINT12")) {
            const double total = static_cast<double>(area[0]) + area[1] + area[2];
            const double weighted =
                total > 0 ? (static_cast<double>(area[0]) * coefficient[0] + static_cast<double>(area[1]) * coefficient[1] +
                             static_cast<double>(area[2]) * coefficient[2]) / total
                          : 0.0;
            out.add("TotArea: " + f2(total) + " (" + f2(weighted) + ")");
        }
    }

    const Results* r = results_for(vb::Trim(c_.system), vb::Trim(name));
    if (r == nullptr) return out.take();
    if (set->on("LVSINT13")) out.add("LocCA: " + f2s(r->P_LOCAL_CA));
    if (set->on("LVSSGL18")) out.add("LocQ: " + f2(static_cast<double>(r->P_LOCAL_CA) * r->INTENSITY));
    if (set->on("LVSINT14")) out.add("UpsCA: " + f2s(r->P_UPSTREAM_CA));
    if (set->on("LVSINT15")) out.add("TotCA: " + f2s(r->TOTALCA));
    if (set->on("LVSINT16")) out.add("Tc: " + f2s(r->TC));
    if (set->on("LVSINT17")) out.add("Inten: " + f2s(r->INTENSITY));
    if (set->on("LVSINT18")) out.add("xLoss: " + f2s(r->JLOSS));
    if (set->on("LVSINT19")) out.add("HGL: " + f2s(r->HGL_AT_NODE));
    if (set->on("LVSINT20")) out.add("Clr: " + f2s(r->CLEARENCE));
    return out.take();
}

std::string LabelBuilder::outfall_label() {
    const DisplaySet* set = display_set();
    find_system_row();
    const jet::Recordset& t16 = c_.cursors.Data16.recordset();
    const bool have_system = t16.has_current() && !t16.no_match();
    const std::string name = have_system ? text(t16, "OUT_NODE") : std::string();
    if (set == nullptr) {
        if (c_.message) c_.message(missing_display_set_message(c_.label_set_index));
        return name;
    }
    if (!have_system) return {};
    Lines out(name);
    if (set->on("LVSSGL10")) out.add(text(t16, "OUT_STA") + " (" + f2s(single(t16, "OUT_OFF")) + ")");
    if (set->on("LVSSGL11")) out.line() += text(t16, "STRUCT_NAME");
    if (set->on("LVSSGL12")) out.add("Top El: (" + f2s(single(t16, "OUT_EL")) + ")");
    if (set->on("LVSSGL14")) out.add("Exit Loss Coef: (" + f2s(single(t16, "EXIT_LOSS_COEFF")) + ")");
    if (set->on("LVSSGL13")) out.add("TailWater El: (" + f2s(single(t16, "OUT_TW")) + ")");
    if (set->on("LVSSGL16")) out.add("Exit Loss: (" + f2s(single(t16, "EXIT_LOSS_16")) + ")");
    if (set->on("LVSSGL17")) out.add("Control El: (" + f2s(single(t16, "CONTROL_EL_16")) + ")");
    return out.take();
}

std::string LabelBuilder::reach_label() {
    const DisplaySet* set = display_set();
    if (set == nullptr) {
        if (c_.message) c_.message(missing_display_set_message(c_.label_set_index));
        return {};
    }
    jet::Recordset& reach = c_.cursors.Data52.recordset();
    const std::string node1 = text(reach, "NODE1");
    const Results* r = results_for(c_.system, node1);
    Lines out;
    if (set->on("LVSINT21")) out.add(text(reach, "NAME"));
    if (set->on("LVSINT22")) {
        const jet::Value pipe_name = reach.field("PIPE_NAME");
        jet::Value calc = reach.field("CALC_PIPESIZE");
        if (calc.is_null()) {
            reach.edit();
            reach.set("CALC_PIPESIZE", true);
            reach.update();
            calc = jet::Value(-1);
        }
        out.add((pipe_name.is_null() ? std::string("<none>") : vb::Trim(pipe_name.as_string())) +
                (switch_on(calc) ? "" : "(L)"));
    }
    if (set->on("LVSINT23")) out.add(f2s(single(reach, "LENGTH")) + (c_.metric ? "m" : "ft"));
    const jet::Value pipe_name = reach.field("PIPE_NAME");
    Pipe p;
    bool looked = false;
    if (set->on("LVSINT24") && !pipe_name.is_null()) {
        p = pipe(pipe_name.as_string());
        looked = true;
        if (p.found) out.add("N: " + vb::Format(p.n, "0.0000"));
    }
    const float elev1 = single(reach, "ELEV1");
    const float elev2 = single(reach, "ELEV2");
    if (set->on("LVSINT25")) {
        // Without a pipe definition there is no height: the line shows the inverts.
        if (!looked && !pipe_name.is_null()) p = pipe(pipe_name.as_string());
        out.add("Crown El: " + f2s(elev1 + p.height) + " -> " + f2s(elev2 + p.height));
    }
    if (set->on("LVSINT26")) out.add("Invert El: " + f2s(elev1) + " -> " + f2s(elev2));
    if (set->on("LVSINT27"))
        out.add("Invert El: " + f2s(elev1) + (switch_on(reach.field("CALC_FROM_ELEV")) ? "" : "(L)") + " -> " +
                f2s(elev2) + (switch_on(reach.field("CALC_TO_ELEV")) ? "" : "(L)"));
    if (set->on("LVSINT28")) {
        const float length = single(reach, "LENGTH");
        out.add(length > 0 ? "Slope: " + f4((static_cast<double>(elev1) - elev2) / length * 100) + "%"
                           : std::string("Slope: <invalid length>"));
    }
    if (r == nullptr) return out.take();
    if (set->on("LVSINT29")) out.add("Travel Time: " + f2s(r->TF));
    if (set->on("LVSINT30")) out.add("Sum Base Flow(Qb): " + f2s(r->Qbasetot));
    if (set->on("LVSSGL1")) out.add("Sum CIA Flow: " + f2s(r->Qro));
    if (set->on("LVSSGL2")) out.add("Q:" + f2s(r->Q) + "cfs");
    if (set->on("LVSSGL3")) out.add("HGL El: " + f2s(r->HGL_UP) + " -> " + f2s(r->HGL_DN));
    if (set->on("LVSSGL4"))
        out.add(r->LENGTH > 0 ? "HGL Slope: " + f4((static_cast<double>(r->HGL_UP) - r->HGL_DN) / r->LENGTH * 100) + "%"
                              : std::string("HGL Slope: <invalid length>"));
    if (set->on("LVSSGL5") && r->FLOW_COND) out.add(*r->FLOW_COND == "FULL" ? "FULL" : "PARTIAL");
    if (set->on("LVSSGL6")) out.add("Vel (Actual): " + f2s(r->VELOCITY));
    if (set->on("LVSSGL7")) out.add("Vel (Phys): " + f2s(r->VELOCITY_PHYS));
    if (set->on("LVSSGL8")) out.add("Capacity: " + f2s(r->CAPACITY));
    return out.take();
}

}  // namespace pz
