// A row of the call log, masked as a host gets it, beside a prepared insert of the texts that are then stored, with the
// same durability; and one that is masked by the library alone.
#include "groups.h"
#include "oxSuperAPI/log/uBeamSuperLog.h"
#include "whole_host.h"

namespace bench {

namespace {

struct TData {
  explicit TData(const std::filesystem::path& Parent, const char* Masking = nullptr) : Host(Parent, Masking) {
    if (!Masking) Stored[3] = MaskedHeaders;
    Log();
    NeedEqual(LastLogRow(*Host.Host) == Stored, "the row that the host's database has");
  }
  void Log() {
    const auto& [Source, URL, Method, Headers, Body, Response, LogDetails, Status] = Row;
    if (oxSuperAPI::TBeamSuperLog::AddToLog(Source, URL, Method, Headers, Body, Response, LogDetails, Status) == 0)
      throw std::runtime_error("no log row was written");
  }
  void Measure(benchmark::State& State) {
    for (auto _ : State) {
      const std::vector<double> Seconds = TakeTurns(200, {[&] { Log(); }, [&] { Prepared.Insert(Stored); }});
      State.counters["ours"] = Seconds[0];
      State.counters["prepared"] = Seconds[1];
    }
  }

  TWholeHost Host;
  TPreparedInsert Prepared{Host.Directory.Path / "floor.db"};
  TLogRow Row = {"bench", "https://" + Host.Name + "/clearing-house/healthcheck/ping",
                 "Get",   "authorization: Bearer a-token-of-some-length",
                 "",      R"({"status":"ok","message":"The service is well"})",
                 "",      "200"};
  TLogRow Stored = Row;
};
const TGroup Group(
    "log_row", [] {}, [] {});

// One host at a time can be registered.
const auto OnDisk =
    Once("log_row/disk", [](benchmark::State& State) { TData(std::filesystem::temp_directory_path()).Measure(State); });
const auto InMemory = Once("log_row/memory", [](benchmark::State& State) { TData(MemoryFiles).Measure(State); });
const auto Unmasked =
    Once("log_row/memory_unmasked", [](benchmark::State& State) { TData(MemoryFiles, "off").Measure(State); });

}  // namespace

}  // namespace bench
