#include "hydraulics/engine/accumulation.h"

#include "platform/vb/text.h"

#include <string>

#include <string_view>
#include <unordered_map>
#include <memory_resource>

namespace pz {

void APPLY_TC_DEFAULTS(NODAL_RECORD& r) {
    if (r.INITIAL_TC == 0) r.INITIAL_TC = 10;
    if (r.INITIAL_TC < 3) r.INITIAL_TC = 3;
    r.TC = r.INITIAL_TC;
}

void accumulate_areas(NodalArray& nodal) {
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        APPLY_TC_DEFAULTS(r);

        r.Qbasetot = r.BASE_FLOW;
        const float area[3] = {r.P_C1DA, r.P_C2DA, r.P_C3DA};
        const float runoff[3] = {r.RUNOFF_C1, r.RUNOFF_C2, r.RUNOFF_C3};
        float* ds[3] = {&r.C1DS, &r.C2DS, &r.C3DS};
        float* ca[3] = {&r.C1CA, &r.C2CA, &r.C3CA};
        for (int k = 0; k < 3; ++k) {
            *ds[k] = area[k];
            *ca[k] = static_cast<float>(static_cast<double>(area[k]) * runoff[k]);
        }
        r.P_LOCAL_CA = static_cast<float>(static_cast<double>(r.C1CA) + r.C2CA + r.C3CA);

        r.P_DRAINAGE_AREA = 0;
        r.P_WEIGHTED_C = 0;
        r.TOTALCA = 0;
        for (int k = 0; k < 3; ++k) {
            if (*ca[k] != 0) {
                r.P_DRAINAGE_AREA = static_cast<float>(static_cast<double>(r.P_DRAINAGE_AREA) + area[k]);
                r.TOTALCA = static_cast<float>(static_cast<double>(r.TOTALCA) + *ca[k]);
            }
        }
        if (r.P_DRAINAGE_AREA != 0)
            r.P_WEIGHTED_C = static_cast<float>(static_cast<double>(r.TOTALCA) / r.P_DRAINAGE_AREA);

        r.TOTAL_DRAINAGE_AREA = r.P_DRAINAGE_AREA;
        r.TOTAL_WEIGHTED_C = r.P_WEIGHTED_C;
        r.TOTAL_TOTALCA = r.TOTALCA;

        for (std::int16_t link : {r.IN1, r.IN2, r.IN3, r.IN4}) {
            if (link == 0) break;  // the links are filled in order
            const NODAL_RECORD& u = nodal.record(link);
            for (int k = 0; k < 3; ++k) {
                const float upstream[3] = {u.C1DS, u.C2DS, u.C3DS};
                *ds[k] = static_cast<float>(static_cast<double>(*ds[k]) + upstream[k]);
            }
            r.Qbasetot = static_cast<float>(static_cast<double>(r.Qbasetot) + u.Qbasetot);
            const double own = r.TOTAL_DRAINAGE_AREA;
            if (static_cast<float>(static_cast<double>(u.TOTAL_DRAINAGE_AREA) + own) != 0) {
                r.TOTAL_WEIGHTED_C = static_cast<float>(
                    (static_cast<double>(u.TOTAL_WEIGHTED_C) * u.TOTAL_DRAINAGE_AREA + own * r.TOTAL_WEIGHTED_C) /
                    (own + u.TOTAL_DRAINAGE_AREA));
            }
            r.TOTAL_DRAINAGE_AREA = static_cast<float>(own + u.TOTAL_DRAINAGE_AREA);
            r.TOTAL_TOTALCA = static_cast<float>(static_cast<double>(r.TOTAL_DRAINAGE_AREA) * r.TOTAL_WEIGHTED_C);
        }

        r.P_DRAINAGE_AREA = r.TOTAL_DRAINAGE_AREA;
        r.P_WEIGHTED_C = r.TOTAL_WEIGHTED_C;
        r.TOTALCA = r.TOTAL_TOTALCA;
        r.P_UPSTREAM_CA = static_cast<float>(static_cast<double>(r.TOTALCA) - r.P_LOCAL_CA);
    }
}

int stray_outlet(const NodalArray& nodal, const std::function<bool(const NODAL_RECORD&)>& leaves,
                 const std::function<bool(const std::string&)>& is_outfall) {
    int count = 0;
    int first = 0;
    int first_elsewhere = 0;   // the first that does not drain into the outfall
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        const NODAL_RECORD& r = nodal.record(i);
        if (!leaves(r)) continue;
        ++count;
        if (first == 0) first = i;
        if (first_elsewhere == 0 && !is_outfall(r.TO)) first_elsewhere = i;
    }
    if (count <= 1) return 0;
    return first_elsewhere != 0 ? first_elsewhere : first;
}

std::string stray_outlet_text(const NODAL_RECORD& record, bool into_outfall) {
    const std::string reach = vb::Trim(record.NAME);
    if (into_outfall)
        return "Reach '" + reach + "' drains into the outfall '" + vb::Trim(record.TO) +
               "', which another reach already drains into. Correct inlet '" + reach + "' data." + "\r" +
               "Process terminated.";
    return "Reach '" + reach + "' drains to node '" + vb::Trim(record.TO) +
           "', which is neither a node of the system nor its outfall. Correct inlet '" + reach + "' data." + "\r" +
           "Process terminated.";
}

bool link_downstream(NodalArray& nodal, RunReporter& reporter, const std::string& outfall) {
    std::pmr::monotonic_buffer_resource arena;   // the map's entries, freed at once
    std::pmr::unordered_map<std::string_view, int> first_record(&arena);
    first_record.reserve(static_cast<std::size_t>(nodal.NODAL_COUNT));
    for (int j = 1; j <= nodal.NODAL_COUNT; ++j) first_record.emplace(nodal.record(j).NAME, j);  // first wins

    const std::string outfall_key = vb::UCase(vb::Trim(outfall));
    const auto is_outfall = [&](const std::string& to) { return !outfall_key.empty() && vb::UCase(vb::Trim(to)) == outfall_key; };
    const auto leaves = [&](const NODAL_RECORD& r) { return first_record.find(r.TO) == first_record.end(); };
    for (int i = 1; i < nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        auto it = first_record.find(r.TO);
        if (it != first_record.end()) {
            r.DOWN_INDEX = static_cast<std::int16_t>(it->second);
            continue;
        }
        // A reach into the outfall before the last in flow order: when the last drains to a node that
        // is neither the system's nor its outfall, that stray reach sorted last is the one at fault.
        const NODAL_RECORD& last = nodal.record(nodal.NODAL_COUNT);
        const bool stray_last = is_outfall(r.TO) && leaves(last) && !is_outfall(last.TO);
        const std::string text = stray_last ? stray_outlet_text(last, false)
                                            : "Missing or invalid 'TO' inlet. Correct inlet '" + vb::Trim(r.NAME) +
                                                  "' data." + "\r" + "Process terminated.";
        reporter.message_box({"INVALID DATA", text, MessageIcon::critical, true});
        return false;
    }
    return true;
}

}  // namespace pz
