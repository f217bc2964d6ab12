// Reading and writing a diagram of 10,000 entities and 10,000 relations, in memory and through a file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/bench_names.h"
#include "palette/engine/default_palette.h"
#include "palette/engine/diagram_model.h"

namespace {

using palette::DiagramModel;
using palette::FileMode;

constexpr int kEntities = 10000;
constexpr int kRelations = 10000;

// Nodes on a grid, each labelled, joined in a ring so that every node has one outgoing pipe.
void build_network(DiagramModel& m) {
  palette::BuildDefaultPalette(m);
  std::vector<palette::Entity*> nodes;
  nodes.reserve(kEntities);
  for (int i = 0; i < kEntities; ++i) {
    palette::Entity& e = m.AddEntity(i % 7 == 0 ? "Manhole" : "Curb Inlet");
    e.UserName = pz::bench::numbered("N", i);
    e.Text = e.UserName + "\rRim 100.00\rInv 95.00";
    e.Left = (i % 100) * 30;
    e.Top = (i / 100) * 30;
    e.Right = e.Left + 24;
    e.Bottom = e.Top + 24;
    nodes.push_back(&e);
  }
  for (int i = 0; i < kRelations; ++i) {
    palette::Relation& r = m.AddRelation("18 Inch Pipe", nodes[i % kEntities], nodes[(i + 1) % kEntities]);
    r.UserName = pz::bench::numbered("R", i);
    r.Text = r.UserName + "\r18 in\rL 300.0";
    r.MidPoints = {{10, 10}};
  }
}

const std::vector<std::uint8_t>& network_bytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    DiagramModel m;
    build_network(m);
    return m.WriteIdoBytes(FileMode::Diagram);
  }();
  return bytes;
}

void BM_WriteDiagram(benchmark::State& state) {
  DiagramModel m;
  build_network(m);
  for (auto _ : state) benchmark::DoNotOptimize(m.WriteIdoBytes(FileMode::Diagram));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * network_bytes().size()));
}
BENCHMARK(BM_WriteDiagram)->Unit(benchmark::kMillisecond);

void BM_ReadDiagram(benchmark::State& state) {
  const auto& bytes = network_bytes();
  for (auto _ : state) {
    DiagramModel m;
    if (m.ReadIdoBytes(FileMode::Diagram, bytes, "bench.ido") != 1) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(m.RelationCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadDiagram)->Unit(benchmark::kMillisecond);

// The palette read of a diagram file parses and drops every record to reach the class lists.
void BM_ReadDiagramAsPalette(benchmark::State& state) {
  const auto& bytes = network_bytes();
  for (auto _ : state) {
    DiagramModel m;
    if (m.ReadIdoBytes(FileMode::Palette, bytes, "bench.ido") != 1) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadDiagramAsPalette)->Unit(benchmark::kMillisecond);

std::string bench_file() {
  return (std::filesystem::temp_directory_path() / ("pz_bench_" + std::to_string(::getpid()) + ".ido")).string();
}

void BM_SaveAndReadDiagramFile(benchmark::State& state) {
  DiagramModel m;
  build_network(m);
  const std::string path = bench_file();
  for (auto _ : state) {
    if (m.WriteIdoFile(FileMode::Diagram, path) != 1) state.SkipWithError("save failed");
    DiagramModel back;
    if (back.ReadIdoFile(FileMode::Diagram, path) != 1) state.SkipWithError("read failed");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveAndReadDiagramFile)->Unit(benchmark::kMillisecond);

}  // namespace
