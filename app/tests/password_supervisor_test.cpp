/*
 * Checks the supervisor password and the menu lock it controls, on stores kept in memory or in a
 * file. EntradaSupervisor judges an entry, stores SUP or NSP under SVK and reports the outcome;
 * MenusBloqueados and MenusSegunBloqueo read that value back, also after a restart. The password
 * is a separate setting, written as a salted hash by GuardarClaveSupervisor, and the built-in one
 * counts only while a readable store has no such setting.
 */
#include "app/password_supervisor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

// A store that exists but cannot be read (its name is a folder).
class RegistroIlegible : public RegistroMemoria {
 public:
  bool Ilegible() override { return true; }
  // Writes fail too, so EntradaSupervisor has to report guardado as false.
  bool Guardar(const std::string&, const std::string&, const std::string&) override { return false; }
};

TEST(ClaveSupervisor, the_built_in_password_is_in_force_until_a_setting_replaces_it) {
  RegistroMemoria registro;
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "KWIDRA"));
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "kwidra"));  // upper-cased first
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDR"));
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, ""));
}

TEST(ClaveSupervisor, a_new_password_is_stored_as_a_salted_hash_never_in_clear) {
  RegistroMemoria registro;
  ASSERT_TRUE(GuardarClaveSupervisor(registro, "Nueva\xF1"));
  const std::string guardado = registro.Leer("Varios", "ClaveSupervisor", "");
  // A search limited to position 0 matches only at the start, so this tests the prefix that names
  // the hash scheme.
  EXPECT_EQ(guardado.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(guardado.find("NUEVA"), std::string::npos);
  EXPECT_EQ(guardado.find("Nueva"), std::string::npos);
  // \xF1 and \xD1 are ñ and Ñ in Windows-1252; upper-casing covers them, so either spelling
  // matches.
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "nueva\xF1"));
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDRA"));

  // A fresh salt each time: the same password never gives the same value.
  GuardarClaveSupervisor(registro, "Nueva\xF1");
  EXPECT_NE(registro.Leer("Varios", "ClaveSupervisor", ""), guardado);
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "NUEVA\xD1"));
}

TEST(ClaveSupervisor, a_malformed_setting_matches_no_entry) {
  const std::string largo(200, '$');
  // The values are a clear text, another scheme's prefix, a hash cut off after its parameters, a
  // single letter and an overlong text.
  for (const char* valor : {"KWIDRA", "sha256:zz:00", "$argon2id$v=19$m=65536,t=2,p=1$", "x",
                            largo.c_str()}) {
    RegistroMemoria registro;
    registro.Guardar("Varios", "ClaveSupervisor", valor);
    // A setting that is present puts the built-in password out of force even when it is malformed,
    // and the entry is never compared with the raw value.
    EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDRA")) << valor;
    EXPECT_FALSE(ClaveSupervisorCorrecta(registro, valor)) << valor;
  }
}

TEST(ClaveSupervisor, an_unreadable_store_brings_no_default_back) {
  RegistroIlegible registro;
  // A fallback here would bring the built-in password back whenever the store became unreadable.
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDRA"));
  const ResultadoSupervisor r = EntradaSupervisor(registro, "KWIDRA");
  EXPECT_FALSE(r.aceptada);
  EXPECT_FALSE(r.habilitarMenus);
  EXPECT_FALSE(r.guardado);
}

// The right password unlocks and any other entry locks, from any state;
// the state is stored at once.
TEST(EntradaSupervisor, the_right_password_unlocks_and_any_other_entry_locks) {
  struct Caso {
    const char* antes;
    const char* entrada;
    bool aceptada;
    const char* despues;
  };
  const Caso casos[] = {
      {"", "kwidra", true, "SUP"},  {"", "KWIDRA", true, "SUP"},   {"NSP", "KWIDRA", true, "SUP"},
      {"SUP", "KWIDRA", true, "SUP"}, {"", "", false, "NSP"},      {"", "otra", false, "NSP"},
      {"SUP", "KWIDRAX", false, "NSP"}, {"NSP", "otra", false, "NSP"},
  };
  for (const Caso& c : casos) {
    RegistroMemoria registro;
    // An empty "antes" leaves SVK absent instead of storing an empty value.
    if (*c.antes) registro.Guardar("Varios", "SVK", c.antes);
    const ResultadoSupervisor r = EntradaSupervisor(registro, c.entrada);
    EXPECT_EQ(r.aceptada, c.aceptada) << c.antes << " " << c.entrada;
    EXPECT_EQ(r.habilitarMenus, c.aceptada) << c.antes << " " << c.entrada;
    EXPECT_TRUE(r.guardado);
    // A wrong entry changes the state as well: from SUP, "KWIDRAX" leads to NSP and locks the
    // menus again.
    EXPECT_EQ(registro.Leer("Varios", "SVK", ""), c.despues) << c.antes << " " << c.entrada;
    EXPECT_EQ(MenusBloqueados(registro), !c.aceptada);
  }
}

TEST(BloqueoSupervisor, survives_a_restart_through_the_registry_file) {
  EntornoPrueba p;
  const auto archivo = p.temporal.Ruta() / "config" / "registry.ini";
  {
    // The block destroys this store before the next one opens, so "despues" knows only what
    // reached the file.
    RegistroArchivo registro(archivo);
    // With nothing stored there is no order to enable or disable the menus, which differs from a
    // stored lock (false).
    EXPECT_EQ(MenusSegunBloqueo(registro), std::nullopt);
    EntradaSupervisor(registro, "no es");
  }
  RegistroArchivo despues(archivo);
  EXPECT_TRUE(MenusBloqueados(despues));
  EXPECT_EQ(MenusSegunBloqueo(despues), std::optional<bool>(false));
  EntradaSupervisor(despues, "KWIDRA");
  // Opened while "despues" still lives, so the unlock must be in the file when EntradaSupervisor
  // returns, not when the store is destroyed.
  RegistroArchivo otraVez(archivo);
  EXPECT_EQ(MenusSegunBloqueo(otraVez), std::optional<bool>(true));
}

TEST(BloqueoSupervisor, only_the_two_known_values_act_at_start) {
  const std::pair<const char*, std::optional<bool>> casos[] = {
      {"SUP", true}, {"NSP", false}, {"", std::nullopt}, {"sup", std::nullopt},
      {"X", std::nullopt}};
  for (const auto& [valor, esperado] : casos) {
    RegistroMemoria registro;
    registro.Guardar("Varios", "SVK", valor);
    EXPECT_EQ(MenusSegunBloqueo(registro), esperado) << valor;
    // Only NSP locks; an absent or unknown value counts as not locked.
    EXPECT_EQ(MenusBloqueados(registro), esperado == std::optional<bool>(false)) << valor;
  }
}

}  // namespace
}  // namespace vw
