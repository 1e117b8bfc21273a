#pragma once
// Per-user values of the program (section "Varios"), kept in an INI file in
// the user's configuration folder ($XDG_CONFIG_HOME/VornWin/registry.ini).
// The store holds the supervisor password's hash, so its file is readable
// by its owner only.
#include <filesystem>
#include <map>
#include <string>

namespace vw {

class Registro {
 public:
  virtual ~Registro() = default;
  virtual std::string Leer(const std::string& seccion, const std::string& clave,
                           const std::string& porDefecto) = 0;
  // False when the value could not be stored (the store keeps what it had).
  virtual bool Guardar(const std::string& seccion, const std::string& clave,
                       const std::string& valor) = 0;
  // The store exists but cannot be read: every value reads as its default,
  // and nothing is written over it.
  virtual bool Ilegible() { return false; }
};

class RegistroArchivo : public Registro {
 public:
  // The default file: $XDG_CONFIG_HOME/VornWin/registry.ini (or ~/.config/...).
  static std::filesystem::path ArchivoPorDefecto();
  explicit RegistroArchivo(std::filesystem::path archivo);
  std::string Leer(const std::string& seccion, const std::string& clave,
                   const std::string& porDefecto) override;
  // Written atomically at once; sections and keys match ignoring case. A
  // line end inside a name or value is written as a blank, so a value can
  // never become another entry of the file. A file that exists but cannot
  // be read is never replaced: writing the new value alone would drop every
  // other one (the supervisor password among them).
  bool Guardar(const std::string& seccion, const std::string& clave,
               const std::string& valor) override;
  bool Ilegible() override;

 private:
  std::filesystem::path archivo_;
};

class RegistroMemoria : public Registro {
 public:
  std::map<std::string, std::string> valores;  // "seccion\clave" -> valor
  std::string Leer(const std::string& seccion, const std::string& clave,
                   const std::string& porDefecto) override;
  bool Guardar(const std::string& seccion, const std::string& clave,
               const std::string& valor) override;
};

}  // namespace vw
