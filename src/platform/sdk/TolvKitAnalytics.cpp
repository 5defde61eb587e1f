// Tracking calls of the SDK stand-in: each one becomes one journal record
// whose arguments keep the order of the call.
#include "platform/engine/Log.h"
#include "platform/sdk/TolvKit.h"
#include "platform/store/StoreTypes.h"

namespace Platform {

namespace {
using Json = nlohmann::ordered_json;

// Builds the fields that the started, completed and failed records share. ordered_json keeps
// insertion order, so the order of these assignments is the order in the record. Tag "main", level
// 3, score 120 and an empty extra give {"tag":"main","level":3,"score":120,"extra":""}: empty text
// is still written, not dropped.
Json LevelArgs(const std::string& tag, int level, int score, const std::string& extra) {
  Json args = Json::object();
  args["tag"] = tag;
  args["level"] = level;
  args["score"] = score;
  args["extra"] = extra;
  return args;
}

// The source goes in as the text ToString gives for it, not as its enum number. Obtained and lost
// items share this layout, so only the call name tells them apart.
Json ItemArgs(const std::string& item, int count, ItemSource source, const AnalyticsDictionary& data) {
  Json args = Json::object();
  args["item"] = item;
  args["count"] = count;
  args["source"] = ToString(source);
  args["data"] = ToJson(data);
  return args;
}
}  // namespace

// The tracking methods below all reach the journal through here, directly or through another
// overload. Both arguments are taken by value and moved on, so callers should move in a Json they
// have built.
void TolvKit::Track(std::string call, nlohmann::ordered_json args) { _journal.Append(std::move(call), std::move(args)); }

void TolvKit::TrackLevelStarted(const std::string& tag, int level, int score, const std::string& extra) {
  Track("level_started", LevelArgs(tag, level, score, extra));
}

void TolvKit::TrackLevelCompleted(const std::string& tag, int level, int score, const std::string& extra,
                                  int intParam, const std::string& textParam) {
  // The common level fields come first, and int_param and text_param are appended after "extra".
  // TrackLevelFailed uses the same layout, so a change to one usually belongs in both.
  Json args = LevelArgs(tag, level, score, extra);
  args["int_param"] = intParam;
  args["text_param"] = textParam;
  Track("level_completed", std::move(args));
}

void TolvKit::TrackLevelFailed(const std::string& tag, int level, int score, const std::string& extra, int intParam,
                               const std::string& textParam) {
  Json args = LevelArgs(tag, level, score, extra);
  args["int_param"] = intParam;
  args["text_param"] = textParam;
  Track("level_failed", std::move(args));
}

void TolvKit::TrackChunkStarted(const std::string& name, int number, const AnalyticsDictionary& data) {
  Json args = Json::object();
  args["name"] = name;
  args["number"] = number;
  args["data"] = ToJson(data);
  Track("chunk_started", std::move(args));
}

// nlohmann reads the nested braces as an object with one key, because the inner list is a pair
// that starts with a string.
void TolvKit::TrackChunkCompleted(const AnalyticsDictionary& data) { Track("chunk_completed", {{"data", ToJson(data)}}); }

void TolvKit::TrackChunkFailed(const AnalyticsDictionary& data) { Track("chunk_failed", {{"data", ToJson(data)}}); }

// The overloads all record the call "event" and write only the keys they were given.
void TolvKit::TrackEvent(const std::string& name) { Track("event", {{"name", name}}); }

void TolvKit::TrackEvent(const std::string& name, const std::string& text1, const std::string& text2) {
  Json args = Json::object();
  args["name"] = name;
  args["text1"] = text1;
  args["text2"] = text2;
  Track("event", std::move(args));
}

// The single text is stored under "text1", as in the overloads with two texts. ("boss", 2, 7, "x")
// gives int1 2, int2 7 and text1 "x", with no text2 key.
void TolvKit::TrackEvent(const std::string& name, int int1, int int2, const std::string& text) {
  Json args = Json::object();
  args["name"] = name;
  args["int1"] = int1;
  args["int2"] = int2;
  args["text1"] = text;
  Track("event", std::move(args));
}

// There is no int2 key here, so a reader of the records must take it as absent, not as zero.
void TolvKit::TrackEvent(const std::string& name, int int1, const std::string& text1, const std::string& text2) {
  Json args = Json::object();
  args["name"] = name;
  args["int1"] = int1;
  args["text1"] = text1;
  args["text2"] = text2;
  Track("event", std::move(args));
}

void TolvKit::TrackEvent(const std::string& name, int int1, int int2, const std::string& text1,
                         const std::string& text2) {
  Json args = Json::object();
  args["name"] = name;
  args["int1"] = int1;
  args["int2"] = int2;
  args["text1"] = text1;
  args["text2"] = text2;
  Track("event", std::move(args));
}

// Uses the overload with two texts, so the record's call is "event", with the label under text1
// and the detail under text2.
void TolvKit::TrackCustomException(const std::string& label, const std::string& detail) {
  TrackEvent(kCustomExceptionEvent, label, detail);
}

void TolvKit::TrackItemObtained(const std::string& item, int count, ItemSource source,
                                const AnalyticsDictionary& data) {
  Track("item_obtained", ItemArgs(item, count, source, data));
}

void TolvKit::TrackItemLost(const std::string& item, int count, ItemSource source, const AnalyticsDictionary& data) {
  Track("item_lost", ItemArgs(item, count, source, data));
}

void TolvKit::TrackScreen(const std::string& name) { Track("screen", {{"name", name}}); }

void TolvKit::TrackClick(const std::string& screen, const std::string& element) {
  Json args = Json::object();
  args["screen"] = screen;
  args["element"] = element;
  Track("click", std::move(args));
}

void TolvKit::TrackRewardedPlacementShown(const std::string& placement) {
  Track("rewarded_placement_shown", {{"placement", placement}});
}

// An explicit empty object, since a default-constructed Json would be null and the record's
// arguments would change type.
void TolvKit::TrackApplicationLoaded() { Track("application_loaded", Json::object()); }

void TolvKit::TrackPurchase(const Product& product) {
  Json args = Json::object();
  args["product_id"] = product.definition.id;
  args["transaction_id"] = product.transactionId;
  args["has_receipt"] = product.hasReceipt;
  // Metadata may be null. Price then becomes 0.0 and currency an empty string, so both keys are
  // present in every purchase record.
  args["price"] = product.metadata ? product.metadata->localizedPrice : 0.0;
  args["currency"] = product.metadata ? product.metadata->isoCurrencyCode : std::string();
  Track("purchase", std::move(args));
}

}  // namespace Platform
