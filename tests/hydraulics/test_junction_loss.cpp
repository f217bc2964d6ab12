#include "hydraulics/engine/junction_loss.h"

#include "pass_fixtures.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using passtest::RecordingReporter;

// Incoming records 1..3 drain into node 4 (the record under test), which drains to the outfall.
struct Junction {
    NodalArray a;
    RecordingReporter reporter;
    std::vector<char> warned = std::vector<char>(5, 0);

    Junction() {
        a = passtest::make_array({passtest::pipe_record("I1", "J", 1.5, 0, 0, 1),
                                  passtest::pipe_record("I2", "J", 1.5, 0, 0, 1),
                                  passtest::pipe_record("I3", "J", 1.5, 0, 0, 1),
                                  passtest::pipe_record("J", "OUT", 2.0, 0, 0, 1)});
        node().JUNC_LOSS_COEFF = 1.5f;
        node().VELOCITY = 4.0f;   // the node's own (full) velocity
    }
    NODAL_RECORD& node() { return a.record(4); }
    void incoming(int k, float energy, float velocity) {
        a.record(k).ENERGY = energy;
        a.record(k).VELOCITY = velocity;
    }
    void run(int pass, std::int16_t include, std::int16_t choice) {
        JUNCTION_LOSS(a, 4, pass, include, choice, warned, reporter);
    }
};

TEST(JunctionLoss, FirstPassHasNone) {
    Junction j;
    j.node().JLOSS = 9.0f;
    j.incoming(1, 100.0f, 12.0f);
    j.run(1, -1, 2);
    EXPECT_EQ(j.node().JLOSS, 0.0f);
    EXPECT_TRUE(j.reporter.boxes.empty());
}

TEST(JunctionLoss, OwnVelocityChoice) {
    Junction j;
    j.run(2, -1, 1);
    EXPECT_NEAR(j.node().JLOSS, 1.5 * 16.0 / 64.32, 1e-6);
    j.node().FLOW_TYPE = " partial";
    j.node().NORMAL_VELOCITY = 2.0f;
    j.run(2, -1, 1);
    EXPECT_NEAR(j.node().JLOSS, 1.5 * 4.0 / 64.32, 1e-6);
    // However large the loss, this choice gives no warning.
    j.node().JUNC_LOSS_COEFF = 100.0f;
    j.run(2, -1, 1);
    EXPECT_TRUE(j.reporter.boxes.empty());
}

TEST(JunctionLoss, IncomingReachOfHighestEnergy) {
    Junction j;
    j.incoming(1, 50.0f, 3.0f);
    j.incoming(2, 80.0f, 5.0f);
    j.incoming(3, 80.0f, 7.0f);   // a tie keeps the lower slot
    j.run(2, -1, 2);
    EXPECT_NEAR(j.node().JLOSS, 1.5 * 25.0 / 64.32, 1e-6);
}

TEST(JunctionLoss, NoPositiveEnergyMeansNoLoss) {
    Junction j;
    j.incoming(1, -5.0f, 3.0f);
    j.incoming(2, 0.0f, 5.0f);
    j.node().JLOSS = 2.0f;
    j.run(2, -1, 2);
    EXPECT_EQ(j.node().JLOSS, 0.0f);
    // A node without incoming reaches.
    j.a.record(4).IN1 = j.a.record(4).IN2 = j.a.record(4).IN3 = 0;
    j.run(3, -1, 2);
    EXPECT_EQ(j.node().JLOSS, 0.0f);
}

TEST(JunctionLoss, SwitchOffOrUnknownChoiceKeepsTheLoss) {
    Junction j;
    j.node().JLOSS = 0.7f;
    j.run(2, 0, 1);
    EXPECT_FLOAT_EQ(j.node().JLOSS, 0.7f);
    j.run(2, 1, 1);   // only -1 is on
    EXPECT_FLOAT_EQ(j.node().JLOSS, 0.7f);
    j.run(2, -1, 3);
    EXPECT_FLOAT_EQ(j.node().JLOSS, 0.7f);
}

TEST(JunctionLoss, LargeLossWarnsOncePerNodeInARun) {
    // 1.5 · 12² / 64.32 = 3.358 ft > 3.01.
    Junction j;
    j.incoming(2, 500.0f, 12.0f);
    j.run(2, -1, 2);
    EXPECT_NEAR(j.node().JLOSS, 3.3582, 1e-4);
    ASSERT_EQ(j.reporter.boxes.size(), 1u);
    EXPECT_EQ(j.reporter.boxes[0].text, "Node 'J' has a computed Junction Loss greater than 3");
    EXPECT_EQ(j.reporter.boxes[0].title, "");
    EXPECT_TRUE(j.reporter.boxes[0].beep);
    for (int pass = 3; pass <= 50; ++pass) j.run(pass, -1, 2);
    EXPECT_EQ(j.reporter.boxes.size(), 1u);
}

TEST(JunctionLoss, LossAtTheLimitDoesNotWarn) {
    Junction j;
    j.incoming(1, 500.0f, 12.0f);
    j.node().JUNC_LOSS_COEFF = static_cast<float>(3.01 * 64.32 / 144.0);   // loss rounds to 3.01
    j.run(2, -1, 2);
    EXPECT_FLOAT_EQ(j.node().JLOSS, 3.01f);
    EXPECT_TRUE(j.reporter.boxes.empty());
}

}  // namespace
}  // namespace pz
