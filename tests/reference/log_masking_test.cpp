#include "oxSuperAPI/reference/log_masking.h"
#include "oxSuperAPI/reference/db_sqlite.h"

#include <random>

#include "oxSuperAPI/reference/guarded_log_connection.h"
#include "oxSuperAPI/reference/json_rapidjson.h"
#include "oxSuperAPI/reference/schema.h"
#include "temporary_directory.h"

namespace oxSuperAPI::tests {

using enum TLogMasking;

std::string Masked(const std::string& Text, TLogMasking Masking = Tokens) {
  return TLogMasker(Masking).Mask(Text);
}

/// The mark where "<#>" stands.
std::string Marked(std::string Text) {
  for (std::size_t At = 0; (At = Text.find("<#>", At)) != std::string::npos;) Text.replace(At, 3, HiddenMark);
  return Text;
}

/// A text, and what it becomes; masked once more it stays that.
using TCases = std::vector<std::pair<std::string, std::string>>;
void Check(const TCases& Cases, TLogMasking Masking) {
  for (const auto& [Text, Expected] : Cases) {
    EXPECT_EQ(Masked(Text, Masking), Marked(Expected));
    EXPECT_EQ(Masked(Marked(Expected), Masking), Marked(Expected));
    EXPECT_EQ(Masked(Text, Off), Text);
  }
}

TEST(LogMasking, HidesTheValueOfASecretKeyHoweverItIsWritten) {
  const TCases Cases = {
      {R"({"access_token":"S3CR3T","expires_in":"3600"})", R"({"access_token":"<#>","expires_in":"3600"})"},
      {R"({ "Access-Token" : "S3CR3T" , "n" : 1 })", R"({ "Access-Token" : "<#>" , "n" : 1 })"},
      {R"({"\u0074oken":"S3CR3T","token_type":"Bearer"})", R"({"\u0074oken":"<#>","token_type":"Bearer"})"},
      {R"({"a":[{"PIN":1234},{"pin":null},{"Pin":true},{"pIN":-1.5e3}]})",
       R"({"a":[{"PIN":"<#>"},{"pin":"<#>"},{"Pin":"<#>"},{"pIN":"<#>"}]})"},
      {R"({"password":{"S3CR3T":["S3CR3T"]},"b":"c"})", R"({"password":"<#>","b":"c"})"},
      {R"({"someOtherTokenOfTheirs":"S3CR3T"})", R"({"someOtherTokenOfTheirs":"<#>"})"},
      {R"({"payload":"{\"client_secret\":\"S3\\\"CR3T\",\"b\":\"\\u00e9\"}"})",
       R"({"payload":"{\"client_secret\":\"<#>\",\"b\":\"\\u00e9\"}"})"},
      {R"({"payload":"\"{\\\"token\\\":\\\"S3CR3T\\\"}\""})", R"({"payload":"\"{\\\"token\\\":\\\"<#>\\\"}\""})"},
      {R"([{"name":"PIN","value":"S3CR3T"},{"value":"S3CR3T","x":1,"name":"PIN"},{"name":"b","value":"c"}])",
       R"([{"name":"PIN","value":"<#>"},{"value":"<#>","x":1,"name":"PIN"},{"name":"b","value":"c"}])"},
      {R"({"redirectUrl":"https://h/?a=b&token=S3CR3T"})", R"({"redirectUrl":"https://h/?a=b&token=<#>"})"},
      {R"({"clientSecret": "***"**})", R"({"clientSecret": "***"**})"},  // as the library leaves it
      {R"({"clientSecret":*"*","S3CR3T"],"b":"c"})", R"({"clientSecret":*"<#>","<#>"],"b":"c"})"},
      {"authorization: Bearer S3CR3T\r\nA: b", "authorization: Bearer <#>\r\nA: b"},
      {"AUTHORIZATION:Bearer\r\n S3CR3T\r\nA: b", "AUTHORIZATION:Bearer\r\n <#>\r\nA: b"},
      {"Cookie: a=S3CR3T;\r\n b=S3CR3T\r\nA: b", "Cookie: <#>\r\nA: b"},
      {"grant_type=x&client%5Fsecret=S3;CR%203T&a=b", "grant_type=x&client%5Fsecret=<#>&a=b"},
      {"https://u:S3CR3T@h/p?token=S3CR3T&a=b#c", "https://<#>@h/p?token=<#>&a=b#c"},
      {"next=https%3A%2F%2Fh%2F%3Ftoken%3DS3CR3T", "next=<#>"},
      {"<access_token>S3CR3T</access_token>", "<access_token><#></access_token>"},
      {R"(<input name="PIN" value="S3CR3T">)", R"(<input name="PIN" value="<#>">)"},
      {"it said {'token': 'S3CR3T'} twice", "it said {'token': '<#>'} twice"},
      {R"(it said {\"token\":\"S3CR3T\",\"a\":1})", R"(it said {\"token\":\"<#>\",\"a\":1})"},
      {"look: eyJhbGciOiJub25lIn0.eyJ4Ijo.S3CR3T!", "look: <#>!"},
      {"look: 0123456789abcdefS3CR3T0123456789", "look: <#>"},
  };
  Check(Cases, Tokens);
}

TEST(LogMasking, HidesMoreOfWhatItCannotRead) {
  const TCases Cases = {
      {R"({"a":"b","token":"S3CR3T)", R"({"a":"b","token":"<#>)"},
      {R"({"token":{"a":"S3CR3T)", R"({"token":"<#>")"},
      {R"({"value":"S3CR3T","na)", R"({"value":"<#>","na)"},
      {R"({"token":"S3C"R3T","a":1})", R"({"token":"<#>)"},
      {R"({"token":S3CR3T})", R"({"<#>)"},
      {R"({"token":[},"a":"S3CR3T"})", R"({"token":"<#>")"},
      {R"({"a":1} S3CR3T)", R"({"<#>)"},
      {"{\"a\":\"open, \"token\":\"S3CR3T\"}", R"({"a":"<#>)"},
      {"token: 'S3CR3T\nS3CR3T", "token: '<#>"},
      {"token: [\"S3CR3T\",\n \"S3CR3T\"]", "token: <#>"},
      {std::string(600, '[') + "S3CR3T", std::string(512, '[') + "<#>"},
  };
  Check(Cases, Tokens);
}

TEST(LogMasking, LeavesAsItIsWhatNobodyHasToHide) {
  for (
      const std::string Text :
      {R"({"messageId":"{0F0E0D0C-0B0A-4908-8706-050403020100}"})",
       R"({"messageId":"0f0e0d0c-0b0a-4908-8706-050403020100","amount":"123.45","ok":true,"n":[1,2.5e-3],"s":"a\/b\u00e9"})",
       "https://api.example/search/contributions/0f0e0d0c-0b0a-4908-8706-050403020100?count=500",
       "Content-Type: application/x-www-form-urlencoded", "[curl] Connection refused: 127.0.0.1 port 8443, 12.5 ms", "",
       "\xEF\xBB\xBF{}", "\"A\" is mandatory"})
    EXPECT_EQ(Masked(Text), Text);
  const std::string Member = R"({"familyName":"Citizen","dob":"1984-03-19","amount":"12.00"})";
  EXPECT_EQ(Masked(Member), Member);
}

TEST(LogMasking, HidesPeopleWherePrivate) {
  const TCases Cases = {
      {R"({"employerProvidedTaxFileNumber":"P","dob":"P","payrollNumber":"E7","gender":"1"})",
       R"({"employerProvidedTaxFileNumber":"<#>","dob":"<#>","payrollNumber":"E7","gender":"1"})"},
      {R"({"account":{"name":"P","number":1,"BSB":"P"},"name":{"familyName":"P"},"fund":{"name":"F"}})",
       R"({"account":"<#>","name":"<#>","fund":{"name":"F"}})"},
      {R"([{"name":"elementvalue","value":"P"},{"businessIdentifierType":"TFN","value":"P"}])",
       R"([{"name":"elementvalue","value":"<#>"},{"businessIdentifierType":"TFN","value":"<#>"}])"},
      {R"({"message":"TFN 123 456 782, born 19/03/1984, 012-345 0400000000 a@b.example is P123456782"})",
       R"({"message":"TFN <#>, born <#>, <#> <#> <#> is <#>"})"},
      {R"({"message":"row 7 of 12345678901 costs 1234.50","time":"2026-11-21T10:00:00Z"})",
       R"({"message":"row 7 of 12345678901 costs 1234.50","time":"2026-11-21T10:00:00Z"})"},
  };
  Check(Cases, Private);
}

TEST(LogMasking, KnowsAgainWhatItHidOnce) {
  const auto Known = std::make_shared<TKnownSecrets>();
  TLogMasker Row(Private, Known);
  Row.Mask("authorization: Bearer opaque+token/of=theirs");
  Row.Mask(R"({"PIN":"4711","dob":"1984-03-19","accountNumber":98765})");
  EXPECT_EQ(Row.Mask("<p>opaque+token/of=theirs, 4711, 1984-03-19, 98765</p>"), Marked("<p><#>, <#>, <#>, <#></p>"));
  EXPECT_EQ(TLogMasker(Tokens, Known).Mask(R"({"a":"x opaque+token\/of=theirs","b":4711,"c":98765})"),
            Marked(R"({"a":"x <#>","b":"<#>","c":98765})"));
  EXPECT_EQ(Known->Hide("PIN 4711 of 14711: opaque+token/of=theirs"), Marked("PIN <#> of 14711: <#>"));
  for (int Count = 0; Count < 2000; ++Count)
    TLogMasker(Tokens, Known).Mask(R"({"a":{"id_token":"flood-)" + std::to_string(Count) + "\"}}");
  EXPECT_EQ(Known->Hide("4711"), "4711");  // the memory of credentials is bounded
}

// Whatever happens to a document on its way, its keys excepted: no value of a key shows, masked text stays as it is,
// and what is JSON stays JSON.
TEST(LogMasking, StandsDamagedDocuments) {
  const std::string Document =
      R"({"a":[1,"X"],"access_token":"S3CR3T","p":"{\"pin\":\"S3CR3T\"}","name":{"dob":"S3CR3T"},"c":[{"tfn":"S3CR3T"}]} )";
  std::mt19937 Random(1);
  TJSONRapidJson RapidJson;
  TJSONParser& Parser = RapidJson;
  for (int Round = 0; Round < 20000; ++Round) {
    std::string Text = Document;
    for (int Changes = static_cast<int>(Random() % 3); Changes > 0; --Changes) {
      const std::size_t At = Random() % Text.size();
      if (std::islower(static_cast<unsigned char>(Text[At])) || Text[At] == '_') continue;
      const std::string New(1, "\"\\{}[]:,*. \n"[Random() % 12]), Instead[] = {"", New, New + Text[At]};
      const std::size_t Kind = Random() % 4;
      if (Kind < 3)
        Text.replace(At, 1, Instead[Kind]);
      else
        Text.resize(At + 1);
    }
    const std::string Once = Masked(Text, Private);
    ASSERT_FALSE(Holds(Once, "R3T")) << Text << "\n" << Once;
    ASSERT_EQ(Masked(Once, Private), Once) << Text;
    ASSERT_TRUE(!Parser.Parse(Text) || Parser.Parse(Once)) << Text << "\n" << Once;
  }
}

TEST(LogMasking, MasksRowsOfTheCallLogOnly) {
  TSQLiteConnection Database = TSQLiteConnection::InMemory();
  CreateSchema(Database, TDatabaseRole::Payroll);
  TGuardedLogConnection Guarded(Database, Tokens, nullptr);
  const auto Row = Guarded.Open({"select * from dbo._IPTBLBeamSuperLog where idBeamSuperLog = 0", {}});
  Row->Append();
  Row->SetField("cRequestHeader", "authorization: Bearer S3CR3T");
  Row->SetField("cResponse", "<h1>S3CR3T</h1>");
  Row->SetField("iAgentID", 7);
  Row->Post();
  EXPECT_EQ(Row->FieldAsString("cRequestHeader"), Marked("authorization: Bearer <#>"));
  EXPECT_EQ(Row->FieldAsInteger("iAgentID"), 7);
  Guarded.Execute({"update _iptblBeamSuperLog set cURL = :URL", {{"URL", "https://h/?token=S3CR3T"}}});
  EXPECT_EQ(Database.Open({"select cURL from _iptblBeamSuperLog", {}})->FieldAsString("cURL"),
            Marked("https://h/?token=<#>"));
  Guarded.Execute(
      {"insert into HostSettings (cName, cValue) values (:Name, :Value)", {{"Name", "n"}, {"Value", "token=S3CR3T"}}});
  EXPECT_EQ(Guarded.Open({"select * from HostSettings", {}})->FieldAsString("cValue"), "token=S3CR3T");
}

}  // namespace oxSuperAPI::tests
