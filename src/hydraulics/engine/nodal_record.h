// The nodal array: one NODAL_RECORD per reach of the loaded system, standing for the reach's
// upstream node together with that single outgoing reach.
//
// Every computation on a system (storm tabulation, pipe sizing, flow line) erases the array and
// rebuilds it through the shared loader (loader.h), in flow order: each record comes after every
// record whose reach drains into its node, and the last record is the reach into the outfall.
// Records refer to each other only by index (IN1..IN4, DOWN_INDEX), never by pointer.
//
// Units inside the records are US customary (ft, ft², acres, cfs, ft/s, minutes, in/hr); the
// loading stages convert a metric project's values on the way in. Single fields are float,
// Double fields double, Integer fields 16-bit. Text fields hold exactly their width once set
// (blank-filled on the right, cut after the width, see fixed_text()); a fresh record holds
// empty texts and 0 everywhere else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pz {

// value cut to width characters, or blank-filled on the right to width characters.
inline std::string fixed_text(std::string_view value, std::size_t width) {
    std::string text(value.substr(0, width));
    text.resize(width, ' ');
    return text;
}

// The placed marker of the flow-order sort: a record whose TO holds it counts as placed.
inline constexpr std::string_view PLACED_MARKER = "qqqqqqqq";

struct NODAL_RECORD {
    std::string NAME;                 // String*8  the node: REACH.NODE1 of the record's reach
    std::string TO;                   // String*8  downstream node (REACH.NODE2); PLACED_MARKER while sorting
    std::int16_t IN1 = 0;             // index of the 1st record draining into this node; 0 = none
    std::int16_t IN2 = 0;             // 2nd incoming record
    std::int16_t IN3 = 0;             // 3rd incoming record
    std::int16_t IN4 = 0;             // 4th incoming record
    float INITIAL_TC = 0;             // node's own time of concentration (min), minimum rule applied later
    float TC = 0;                     // time of concentration at the node (min)
    float P_C1DA = 0;                 // node's own drainage area, class 1 (acres)
    float P_C2DA = 0;                 // class 2 (acres)
    float P_C3DA = 0;                 // class 3 (acres)
    float C1DS = 0;                   // class 1 area of the node and everything upstream (acres)
    float C2DS = 0;                   // class 2 (acres)
    float C3DS = 0;                   // class 3 (acres)
    float C1CA = 0;                   // C x A of the node's own class 1 area (acres)
    float C2CA = 0;                   // class 2 (acres)
    float C3CA = 0;                   // class 3 (acres)
    float TOTALCA = 0;                // C x A the passes multiply by the intensity (acres)
    float RUNOFF_C1 = 0;              // runoff coefficient, area class 1
    float RUNOFF_C2 = 0;              // class 2
    float RUNOFF_C3 = 0;              // class 3
    float INTENSITY = 0;              // rainfall intensity at TC (in/hr)
    float Q = 0;                      // flow in the reach (cfs)
    float LOCAL_Q = 0;                // node's own runoff (cfs)
    float BASE_FLOW = 0;              // node's own base flow (cfs)
    float Qbasetot = 0;               // base flow of the node and everything upstream (cfs)
    float INLET_ELEV = 0;             // inlet (rim) elevation of the node (ft)
    double MIN_HGL = 0;               // node's minimum hydraulic grade line (ft); 0 = none
    std::string STRUCT_NAME;          // String*8  node's structure (catalogue T6)
    float JUNC_LOSS_COEFF = 0;        // junction loss coefficient of the node
    float JLOSS = 0;                  // junction loss at the node (ft)
    float HGL_CLEAR = 0;              // grade line clearance of the structure (project length unit)
    float MAX_INLET_HYD_CAPACITY = 0; // maximum inlet hydraulic capacity of the structure (cfs)
    std::string STATION;              // String*12 the node's station
    std::string BASELINE;             // String*20 the node's baseline name
    float OFFSET = 0;                 // the node's offset (as stored)
    float Qro = 0;                    // runoff flow TOTALCA x INTENSITY (cfs)
    std::int16_t SEQUENCER = 0;       // the node's print sequence number
    std::array<float, 9> DW_STAGE{};      // deep-well rating stages; elements 0..7 hold stages 1..8 (ft)
    std::array<float, 9> DW_DISCHARGE{};  // deep-well rating discharges, elements 0..7 (cfs)
    float DW_FLOW_REDUCTION_SUB = 0;  // accumulated deep-well flow reduction (cfs)
    float DW_FLOW_REDUCTION = 0;      // deep-well flow reduction at the node (cfs)
    double FD_FLOW_REDUCTION = 0;     // French-drain flow reduction of the reach (cfs)
    float FD_FLOW_REDUCTION_SUB = 0;  // accumulated French-drain flow reduction (cfs)
    std::int16_t NODE_TYPE = 0;       // 0 structure node, 1 ditch node (pipe sizing)
    std::string TYPE_OF_STR_SHORT;    // String*6  short type text of the structure
    float MIN_PHYSICAL_VELOCITY = 0;  // slope (%) at which the reach carries the minimum physical velocity
    std::string PIPE_NAME;            // String*8  the reach's pipe (catalogue T7)
    float N = 0;                      // Manning's n of the pipe
    float WIDTH = 0;                  // span of the pipe (ft)
    float HEIGHT = 0;                 // rise of the pipe (ft)
    float AREA = 0;                   // full section area (ft²)
    float ELEV1 = 0;                  // upstream flow line (invert) (ft)
    float ELEV2 = 0;                  // downstream flow line (invert) (ft)
    float CL_UP = 0;                  // upstream crown (ft)
    float CL_DN = 0;                  // downstream crown (ft)
    float VELOCITY = 0;               // flow velocity in the reach (ft/s)
    float NORMAL_VELOCITY = 0;        // velocity at normal depth (ft/s)
    float FRICTION_SLOPE = 0;         // friction slope (ft/ft)
    float P_PHY_SLOPE = 0;            // physical slope of the reach (ft/ft)
    std::string FLOW_TYPE;            // String*7  "FULL" or "PARTIAL"
    float LENGTH = 0;                 // quantity length of the reach (ft)
    float HYD_LENGTH = 0;             // centre-to-centre (hydraulic) length (ft)
    std::int16_t BARRELS = 0;         // number of parallel barrels
    float TF = 0;                     // travel time in the reach (min)
    float P_NORMAL_DEPTH = 0;         // normal depth (ft)
    float P_CRIT_DEPTH = 0;           // critical depth (ft)
    float ENERGY = 0;                 // energy of the reach's flow, written and read by the passes only
    std::int8_t TIMED_FULL = -1;      // how the last downstream sweep timed the reach: 1 flowing full,
                                      // 0 partly full, -1 not timed (then FLOW_TYPE says)
    float JUNCTION_TERM = 0;          // NORMAL_VELOCITY² x Q x 31.2228 x 1.356
    float EXIT_LOSS_FULL = 0;         // VELOCITY² / (2 g) x exit loss coefficient (ft)
    float EXIT_LOSS_PARTIAL = 0;      // the same with NORMAL_VELOCITY (ft)
    float HGL_DN = 0;                 // hydraulic grade line, downstream end (ft)
    float HGL_UP = 0;                 // hydraulic grade line, upstream end (ft)
    std::int16_t CANDIDATE_INDEX = 0; // index of the pipe among the pipe sizing candidates
    std::int16_t DOWN_INDEX = 0;      // index of the record whose NAME equals TO; 0 for the last record
    float CAPACITY = 0;               // full-flow capacity of the reach (cfs)
    float VELOCITY_PHYS = 0;          // full-flow (physical) velocity (ft/s)
    float HGL_AT_NODE = 0;            // grade line at the node (ft)
    float EGL_UP = 0;                 // HGL_UP plus the velocity head (ft)
    float EGL_DN = 0;                 // HGL_DN plus the velocity head (ft)
    float CALC_LENGTH = 0;            // the reach length the passes use (ft)
    float P_DRAINAGE_AREA = 0;        // drainage area reported for the node (acres)
    float P_WEIGHTED_C = 0;           // weighted runoff coefficient reported for the node
    float TOTAL_DRAINAGE_AREA = 0;    // area of the node and everything upstream (acres)
    float TOTAL_WEIGHTED_C = 0;       // area-weighted runoff coefficient over TOTAL_DRAINAGE_AREA
    float TOTAL_TOTALCA = 0;          // TOTAL_DRAINAGE_AREA x TOTAL_WEIGHTED_C (acres)
    float P_LOCAL_CA = 0;             // C x A of the node's own areas (acres)
    float P_UPSTREAM_CA = 0;          // C x A contributed from upstream (acres)
    float P_EGL_DEPTH = 0;            // P_NORMAL_DEPTH plus the velocity head (ft)
    double FR_LENGTH = 0;             // French-drain length of the reach (project length unit)
    double FD_GND_EL = 0;             // ground elevation at the trench (as stored)
    double FD_GW_EL = 0;              // groundwater elevation (pipe sizing)
    double FD_DESIGN_GW_EL = 0;       // design groundwater elevation (as stored)
    double FD_TOP_EL = 0;             // trench top elevation (pipe sizing)
    double FD_BOT_EL = 0;             // trench bottom elevation (pipe sizing)
    double FR_W1 = 0;                 // trench width 1 (pipe sizing)
    double FR_W2 = 0;                 // trench width 2 (pipe sizing)
    double FD_TO_DEPTH1 = 0;          // depth of soil layer 1 (as stored)
    double FD_TO_DEPTH2 = 0;          // depth of soil layer 2
    double FD_TO_DEPTH3 = 0;          // depth of soil layer 3
    double FD_K1 = 0;                 // hydraulic conductivity of layer 1 (as stored)
    double FD_K2 = 0;                 // layer 2
    double FD_K3 = 0;                 // layer 3
    double FD_RESULT = 0;             // output of the varied-flow friction computation
    std::int16_t REACH_TYPE = 0;      // 0 or 1 pipe (1 French-drain pipe), 2 ditch
    std::int16_t DITCH_TYPE = 0;      // ditch shape 0..5 (section_geometry.h)
    float DITCH_MANNINGS = 0;         // Manning's n of the ditch
    double DITCH_DIM_0 = 0;           // ditch dimensions, as stored (section_geometry.h)
    double DITCH_DIM_1 = 0;
    double DITCH_DIM_2 = 0;
    double DITCH_DIM_3 = 0;
    double DITCH_DIM_4 = 0;
    double DITCH_DIM_5 = 0;
    double DITCH_DIM_6 = 0;
    std::string DITCH_TYPE_RPT;       // String*20 ditch shape word of the report
    std::string DITCH_DESC_1_RPT;     // String*50 first ditch dimension text
    std::string DITCH_DESC_2_RPT;     // String*50 second ditch dimension text
    std::int16_t WARN_VELOCITY_MAX_OPTION = 0;      // -1 = ditch velocity warning on
    std::int16_t WARN_NORMAL_DEPTH_MAX_OPTION = 0;  // -1 = ditch normal depth warning on
    std::int16_t WARN_EGL_DEPTH_MAX_OPTION = 0;     // -1 = ditch energy depth warning on
    float WARN_VELOCITY_MAX = 0;      // limit of the ditch velocity warning (as stored)
    float WARN_NORMAL_DEPTH_MAX = 0;  // limit of the ditch normal depth warning (as stored)
    float WARN_EGL_DEPTH_MAX = 0;     // limit of the ditch energy depth warning (as stored)
    std::int16_t CALC_PIPESIZE = 0;   // reach's calculate flag for the pipe size (0 = locked)
};

// PIPE_NODAL_ARRAY with its count and the flow order. Indexing is 1-based as the records refer
// to each other: PIPE_NODAL_ARRAY[0] and FLOW_ORDER_NAMES[0] are unused placeholders, records
// are 1..NODAL_COUNT. One object is shared by the computations and the windows that read the
// last run's array (the hydraulics window's profile); the caller owns it.
struct NodalArray {
    std::vector<NODAL_RECORD> PIPE_NODAL_ARRAY{1};  // [0] unused
    std::vector<std::string> FLOW_ORDER_NAMES{1};   // String*8 each, [0] unused
    int NODAL_COUNT = 0;                            // at most 32767

    NODAL_RECORD& record(int i) { return PIPE_NODAL_ARRAY.at(static_cast<std::size_t>(i)); }
    const NODAL_RECORD& record(int i) const { return PIPE_NODAL_ARRAY.at(static_cast<std::size_t>(i)); }

    // Erases the array, the flow order and the count (what every computation does at its start).
    void clear() {
        PIPE_NODAL_ARRAY.assign(1, NODAL_RECORD{});
        FLOW_ORDER_NAMES.assign(1, std::string{});
        NODAL_COUNT = 0;
    }
};

}  // namespace pz
