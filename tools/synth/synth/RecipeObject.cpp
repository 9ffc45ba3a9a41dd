/*
 * Reads typed fields from one JSON object and throws RecipeError, prefixed with the object's
 * place, when a value does not fit. Typed reads return the fallback when the field is absent,
 * while raw and child demand the field. The JSON is held by reference, so it must outlive this
 * object and its children.
 */
#include "RecipeObject.h"

#include "RecipeError.h"

#include <utility>

RecipeObject::RecipeObject(const nlohmann::json& value, std::string where)
    : value_(value), where_(std::move(where)) {
  if (!value_.is_object()) fail("expected an object");
}

void RecipeObject::fail(const std::string& message) const {
  throw RecipeError(where_ + ": " + message);
}

void RecipeObject::allowOnly(std::initializer_list<const char*> fields) const {
  for (const auto& [key, unused] : value_.items()) {
    bool known = false;
    for (const char* field : fields) known = known || key == field;
    if (!known) fail("unknown field '" + key + "'");
  }
}

const nlohmann::json& RecipeObject::raw(const char* field) const {
  if (!has(field)) fail(std::string("missing field '") + field + "'");
  return value_.at(field);
}

double RecipeObject::number(const char* field, double fallback) const {
  if (!has(field)) return fallback;
  const auto& v = value_.at(field);
  if (!v.is_number()) fail(std::string("field '") + field + "' must be a number");
  return v.get<double>();
}

double RecipeObject::positive(const char* field, double fallback) const {
  const double v = number(field, fallback);
  // The fallback is checked too, so a default of 0 fails when the field is absent; the negated
  // test also rejects NaN.
  if (!(v > 0.0)) fail(std::string("field '") + field + "' must be above 0");
  return v;
}

int RecipeObject::count(const char* field, int fallback) const {
  if (!has(field)) return fallback;
  const auto& v = value_.at(field);
  // 2.0 is refused although its value is whole, because the parser stores it as a float.
  if (!v.is_number_integer() || v.get<int>() < 1) fail(std::string("field '") + field + "' must be a whole number from 1");
  return v.get<int>();
}

std::string RecipeObject::text(const char* field, const std::string& fallback) const {
  if (!has(field)) return fallback;
  const auto& v = value_.at(field);
  if (!v.is_string()) fail(std::string("field '") + field + "' must be a string");
  return v.get<std::string>();
}

RecipeObject RecipeObject::child(const char* field) const {
  // The place grows with each level: child "b" of "a" reports errors as "a.b".
  return RecipeObject(raw(field), where_ + "." + field);
}
