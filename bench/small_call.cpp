// What the library adds to a small call: a ping over a kept TLS connection with its log row, beside the same exchange
// on bare libcurl and the same row by a prepared insert.
#include <curl/curl.h>

#include <optional>

#include "groups.h"
#include "oxSuperAPI/calls/uBeamSuperCalls.h"
#include "whole_host.h"

namespace bench {

namespace {

std::size_t Append(char* Data, std::size_t, std::size_t Count, void* Text) {
  static_cast<std::string*>(Text)->append(Data, Count);
  return Count;
}

/// One request a call on one kept connection.
class TBareCurl {
 public:
  explicit TBareCurl(const TWholeHost& Host) {
    const std::string To = "::127.0.0.1:" + std::to_string(Host.Service->Port());
    FConnectTo = curl_slist_append(nullptr, To.c_str());
    FHeaders = curl_slist_append(nullptr, "authorization: Bearer a-token-of-some-length");
    FHeaders = curl_slist_append(FHeaders, "Accept:");
    curl_easy_setopt(FCurl, CURLOPT_URL, ("https://" + Host.Name + "/clearing-house/healthcheck/ping").c_str());
    curl_easy_setopt(FCurl, CURLOPT_CONNECT_TO, FConnectTo);
    curl_easy_setopt(FCurl, CURLOPT_HTTPHEADER, FHeaders);
    curl_easy_setopt(FCurl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(FCurl, CURLOPT_CAINFO, Host.CAFile.c_str());
    curl_easy_setopt(FCurl, CURLOPT_PROXY, "");
    curl_easy_setopt(FCurl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(FCurl, CURLOPT_WRITEDATA, &FAnswer);
  }
  ~TBareCurl() {
    curl_easy_cleanup(FCurl);
    curl_slist_free_all(FConnectTo);
    curl_slist_free_all(FHeaders);
  }
  const std::string& Get() {
    FAnswer.clear();
    if (curl_easy_perform(FCurl) != CURLE_OK) throw std::runtime_error("bare libcurl failed");
    return FAnswer;
  }

 private:
  CURL* const FCurl = curl_easy_init();
  curl_slist* FConnectTo = nullptr;
  curl_slist* FHeaders = nullptr;
  std::string FAnswer;
};

void Ping() {
  std::string Message, Error, Status;
  if (!oxSuperAPI::GetHealthCheck("bench", Message, Error, Status))
    throw std::runtime_error("the ping failed: " + Message + " " + Error);
}

struct TData {
  TWholeHost Host{MemoryFiles};
  TBareCurl Curl{Host};
  TPreparedInsert Prepared{Host.Directory.Path / "floor.db"};
  TLogRow Row;

  TData() {
    Ping();
    Row = LastLogRow(*Host.Host);
    NeedEqual(Row[5] == Curl.Get(), "the answer that bare libcurl gets");
    NeedEqual(Row[3] == MaskedHeaders, "the headers in the log row");
  }
};
std::optional<TData> Data;
const TGroup Group(
    "small_call", [] { Data.emplace(); }, [] { Data.reset(); });

const auto Turns = Once("small_call/ping", [](benchmark::State& State) {
  for (auto _ : State) {
    const std::vector<double> Seconds =
        TakeTurns(200, {Ping, [] { Data->Curl.Get(); }, [] { Data->Prepared.Insert(Data->Row); }});
    State.counters["whole"] = Seconds[0];
    State.counters["http"] = Seconds[1];
    State.counters["row"] = Seconds[2];
    State.counters["beyond"] = Seconds[0] - Seconds[1] - Seconds[2];
  }
});

}  // namespace

}  // namespace bench
