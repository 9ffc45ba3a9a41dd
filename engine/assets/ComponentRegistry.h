#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

// Maps component class names (as scene and template files write them) to factories.
class ComponentRegistry {
public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Instance();

  template <class T> bool Register(std::string name) {
    return Add(std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  bool Add(std::string name, std::type_index type, Factory factory);
  std::unique_ptr<Component> Create(std::string_view name) const;
  // The factory of a class, or null; it stays valid for the program's life.
  const Factory* FindFactory(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::string_view NameOf(const Component& component) const;
  std::vector<std::string> Names() const;

private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::unordered_map<std::type_index, std::string> names_; // asked for each component a copy's overrides reach
};

} // namespace eng

// Registers a component class under its own name; put it in the class's .cpp file.
#define ENG_REGISTER_COMPONENT(Class) \
  static const bool Class##_registered_ = ::eng::ComponentRegistry::Instance().Register<Class>(#Class)
