#include <algorithm>
#include <sstream>

#include "oxSuperAPI/reference/db_sqlite.h"
#include "payroll_office.h"

namespace oxSuperAPI {
namespace {

/// One way in which an office can be out of order.
struct TBreakage {
  const char* What;
  std::string Command;                ///< of the shell, run in the office's directory
  std::vector<std::string> Findings;  ///< "GRADE subject: words that follow somewhere"
  bool IsProblem = true;
};

/// Puts another value, or one more key, into the table [http] of the configuration.
std::string Http(const std::string& Line) {
  const std::string Key = Line.substr(0, Line.find(' '));
  return "sed -i -e '/^" + Key + " /d' -e 's|^\\[http\\]|&\\n" + Line + "|' oxsuper.toml";
}

class Doctor : public TOfficeTest {
 protected:
  TOutcome Examine(const std::string& Options = "") { return Office->Run("doctor " + Options); }
  static bool Finds(const std::string& Report, const std::string& Finding) {
    const std::size_t Colon = Finding.find(':');
    const std::string Words = Finding.substr(std::min(Finding.size(), Colon + 2));
    std::istringstream Lines(Report);
    for (std::string Line; std::getline(Lines, Line);)
      if (Line.starts_with(Finding.substr(0, Colon)) && Holds(Line, Words)) return true;
    return false;
  }
};

TEST_F(Doctor, FindsAnOfficeInOrderAndChangesNothing) {
  const std::size_t Before = Office->Count("/");
  const std::string Log = Office->Run("log list").Out;
  const TOutcome Outcome = Examine();
  EXPECT_EQ(0, Outcome.Exit) << Outcome.Out << Outcome.Error;
  for (const char* Subject : {"configuration", "key file", "secrets file", "common database", "payroll database",
                              "secrets", "credentials", "certificates", "clock", "service"})
    EXPECT_TRUE(Finds(Outcome.Out, std::string("ok       ") + Subject + ":")) << Subject << "\n" << Outcome.Out;
  EXPECT_FALSE(Holds(Outcome.Out, "PROBLEM")) << Outcome.Out;
  EXPECT_EQ(Before + 1, Office->Count("/"));
  EXPECT_EQ(Log, Office->Run("log list").Out);

  const TOutcome Json = Examine("--json");
  EXPECT_EQ("true", Member(Json.Out, "done"));
  EXPECT_EQ("0", Member(Json.Out, "problems"));
}

TEST_F(Doctor, NamesEveryBreakageAndHidesNoOther) {
  const TBreakage Breakages[] = {
      {"no configuration", "rm oxsuper.toml", {"PROBLEM  configuration: there is no", "warning  everything else: not"}},
      {"unknown key", "echo '[htp]' >>oxsuper.toml", {"PROBLEM  configuration: the key htp is unknown"}},
      {"open configuration", "chmod 644 oxsuper.toml", {"PROBLEM  configuration: chmod 600"}},
      {"open key", "chmod 640 cipher.key", {"PROBLEM  key file: chmod 600", "ok       service:"}},
      {"no key", "rm cipher.key", {"PROBLEM  key file: does not exist", "PROBLEM  credentials:", "ok       service:"}},
      {"another key",
       "head -c 64 /dev/zero >cipher.key",
       {"PROBLEM  secrets: does not open", "PROBLEM  credentials:", "ok       payroll database:"}},
      {"no database",
       "rm common.db",
       {"PROBLEM  common database: does not exist", "ok       payroll database: writes"}},
      {"no database but a text",
       "echo text >payroll.db",
       {"PROBLEM  payroll database:", "ok       common database: writes"}},
      {"open folder", "chmod 777 .", {"warning  folder: may exchange"}, false},
      {"no secret",
       "sed -i '/^\\[application/,/^Dev/d' secrets.toml",
       {"warning  secrets: application Dev is not stored"},
       false},
      {"no answer",
       Http("connect_to = {}") + "; sed -i 's|^proxy = .*|proxy = \"http://127.0.0.1:1\"|' oxsuper.toml",
       {"PROBLEM  proxy: no connection to the proxy 127.0.0.1:1", "warning  service:"}},
      {"another authority",
       Http("ca_file = \"\""),
       {"PROBLEM  certificates: is not trusted", "warning  service:", "ok       payroll database:"}},
      {"proxy half configured", Http("proxy_user = \"office\""), {"warning  configuration: no proxy is"}, false},
      {"loopback behind a proxy",
       Http("proxy = \"http://a:s3cret@127.0.0.1:1\""),
       {"warning  configuration: password in clear", "ok       service:"},
       false},
      {"no client certificate",
       Http("client_certificate = \"none.pem\""),
       {"PROBLEM  client certificate: none.pem", "PROBLEM  service: none.pem", "ok       common database:"}},
      {"open journal",
       "echo >submissions.jsonl; chmod 644 submissions.jsonl",
       {"PROBLEM  record of submissions: chmod"}},
  };
  Office->Shell("mkdir " + Office->Path("well") + "; cp -p " + Office->Path("*.*") + " " + Office->Path("well"));
  for (const TBreakage& Breakage : Breakages) {
    SCOPED_TRACE(Breakage.What);
    Office->Shell("cd " + Office->Path("") + " && { " + Breakage.Command + "; }");
    const TOutcome Outcome = Examine();
    EXPECT_EQ(Breakage.IsProblem ? 1 : 0, Outcome.Exit) << Outcome.Out;
    for (const std::string& Finding : Breakage.Findings)
      EXPECT_TRUE(Finds(Outcome.Out, Finding)) << Finding << "\n" << Outcome.Out << Outcome.Error;
    EXPECT_FALSE(Holds(Outcome.Out + Outcome.Error, "s3cret"));
    Office->Shell("cd " + Office->Path("") + " && rm -f *.db* *.toml *.jsonl && cp -p well/* . && chmod 700 .");
  }
}

TEST_F(Doctor, ComparesClocksAndDates) {
  Office->Control("clock", R"({"advanceSeconds":200})");
  EXPECT_TRUE(Finds(Examine().Out, "warning  clock: behind the service's"));
  Office->Control("clock", R"({"advanceSeconds":600})");
  EXPECT_TRUE(Finds(Examine().Out, "PROBLEM  clock: behind the service's"));
  TSQLiteConnection Database(Office->Path("common.db"));
  const std::pair<const char*, const char*> Ages[] = {{"-7 months", "ok       credentials: next call"},
                                                      {"-350 days", "warning  credentials: end on"},
                                                      {"-400 days", "PROBLEM  credentials: end on"},
                                                      {"-25 months", "PROBLEM  credentials: end on"}};
  for (const auto& [Age, Finding] : Ages) {
    Database.Execute(
        {"update _iptblBeamSuperCustomerIDs set dDateLastIssued = strftime('%Y-%m-%d %H:%M:%f', 'now', :Age)",
         {{"Age", std::string(Age)}}});
    const std::size_t Before = Office->Count("/");
    const TOutcome Outcome = Examine();
    EXPECT_TRUE(Finds(Outcome.Out, Finding)) << Age << Outcome.Out;
    EXPECT_EQ(Before + 1, Office->Count("/")) << "neither a token nor an exchange";
  }
}

}  // namespace
}  // namespace oxSuperAPI
