// The variables a generated definition binds itself (converted values,
// optional values, cells, lambda parameters, helper parameters such as a
// marshaller's "gi'cb") beside the variables of its arguments, whose names
// come from the introspection data. Every such local is asked of one supply
// per definition, which knows the argument variables first: a local never
// takes an argument's name, nor that of another local in scope, so no
// binding hides a value the body still refers to.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace corvane {

class LocalNames {
 public:
  // A name no local may take: an argument variable of the definition, or a
  // name its body refers to unqualified (its foreign import, say).
  void reserve(const std::string& name);

  // The variable for a new local that would be called `wanted`: `wanted`
  // itself (apart from the names the generated code uses unqualified, as
  // `escapedValueName` gives, and from the macros' names, as
  // `withoutMacroNames` gives) when no reserved name and no local in scope
  // has it; otherwise that name with apostrophes appended until it is free.
  // The local stays in scope until the scope that made it ends.
  std::string fresh(const std::string& wanted);

  // The name `fresh` would give now, not yet taken: for the variable a
  // statement binds to the value of a block it opens, which is not in scope
  // inside that block. The statement's variable is `rebind` once the
  // block's scope has ended.
  std::string available(const std::string& wanted) const;

  // Binds `name`, free in the current scope, as a local of it: the
  // variable `available` gave, or a local of an inner scope that has ended
  // (the values a block gave back, bound under their names after it).
  // A name that is taken is a fault of the generator.
  void rebind(const std::string& name);

  // Whether `name` is reserved or a local in scope.
  bool taken(const std::string& name) const;

  // The locals made while it lives go out of scope with it: the bindings
  // of a nested block, or a lambda's parameter.
  class Scope {
   public:
    explicit Scope(LocalNames& names) : names_(names), mark_(names.locals_.size()) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { names_.forgetFrom(mark_); }

   private:
    LocalNames& names_;
    std::size_t mark_;
  };

  // Runs `action` in a scope of its own.
  template <class F>
  decltype(auto) scoped(F&& action) {
    const Scope scope(*this);
    return action();
  }

 private:
  void forgetFrom(std::size_t mark);

  // A definition binds a few names: a search of each list is cheaper than
  // hashing them.
  std::vector<std::string> reserved_;
  // The locals in scope, innermost last.
  std::vector<std::string> locals_;
};

}  // namespace corvane
