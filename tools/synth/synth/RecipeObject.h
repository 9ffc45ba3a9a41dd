#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

// A JSON object of a recipe read with its place in mind: typed reads with defaults, and an error
// naming the place for a wrong type or a field that is not known (a typo would otherwise go unheard).
class RecipeObject {
 public:
  RecipeObject(const nlohmann::json& value, std::string where);

  void allowOnly(std::initializer_list<const char*> fields) const;
  bool has(const char* field) const { return value_.contains(field); }
  double number(const char* field, double fallback) const;
  double positive(const char* field, double fallback) const;
  int count(const char* field, int fallback) const;
  std::string text(const char* field, const std::string& fallback) const;
  RecipeObject child(const char* field) const;
  const nlohmann::json& raw() const { return value_; }
  const nlohmann::json& raw(const char* field) const;
  const std::string& where() const { return where_; }
  [[noreturn]] void fail(const std::string& message) const;

 private:
  const nlohmann::json& value_;
  std::string where_;
};
