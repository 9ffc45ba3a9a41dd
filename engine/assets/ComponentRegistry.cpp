/*
 * Keeps two tables that Add fills together: factories by class name, for building components, and
 * names by type, for turning a component back into its name.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on the first call, so a registration in another file's static initialiser finds it ready
  // whatever the order.
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
  // Copied before the next line moves name away; adding a name again replaces its factory.
  names_[type] = name;
  factories_[std::move(name)] = std::move(factory);
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

const ComponentRegistry::Factory* ComponentRegistry::FindFactory(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::string_view ComponentRegistry::NameOf(const Component& component) const {
  auto it = names_.find(std::type_index(typeid(component)));
  return it == names_.end() ? std::string_view("Component") : std::string_view(it->second);
}

// Sorted by name, since the map keeps its keys in order.
std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, f] : factories_) out.push_back(name);
  return out;
}

} // namespace eng
