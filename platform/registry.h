#pragma once
// Per-user values of the program (section "Varios"), kept in an INI file in
// the user's configuration folder ($XDG_CONFIG_HOME/VornWin/registry.ini).
#include <filesystem>
#include <map>
#include <string>

namespace vw {

class Registro {
 public:
  virtual ~Registro() = default;
  virtual std::string Leer(const std::string& seccion, const std::string& clave,
                           const std::string& porDefecto) = 0;
  virtual void Guardar(const std::string& seccion, const std::string& clave,
                       const std::string& valor) = 0;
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
  // never become another entry of the file.
  void Guardar(const std::string& seccion, const std::string& clave,
               const std::string& valor) override;

 private:
  std::filesystem::path archivo_;
};

class RegistroMemoria : public Registro {
 public:
  std::map<std::string, std::string> valores;  // "seccion\clave" -> valor
  std::string Leer(const std::string& seccion, const std::string& clave,
                   const std::string& porDefecto) override;
  void Guardar(const std::string& seccion, const std::string& clave,
               const std::string& valor) override;
};

}  // namespace vw
