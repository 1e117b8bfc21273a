#include "app/password_supervisor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/password_sha256.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

std::string Hex(const ResumenSha256& r) { return Hexadecimal(std::string(r.begin(), r.end())); }

TEST(Sha256, gives_the_standard_digests) {
  EXPECT_EQ(Hex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block.
  EXPECT_EQ(Hex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(ClaveSupervisor, the_built_in_password_is_in_force_until_a_setting_replaces_it) {
  RegistroMemoria registro;
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "KWIDRA"));
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "kwidra"));  // upper-cased first
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDR"));
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, ""));
}

TEST(ClaveSupervisor, a_new_password_is_stored_as_a_salted_hash_never_in_clear) {
  RegistroMemoria registro;
  GuardarClaveSupervisor(registro, "Nueva\xF1");
  const std::string guardado = registro.Leer("Varios", "ClaveSupervisor", "");
  EXPECT_EQ(guardado.rfind("sha256:", 0), 0u);
  EXPECT_EQ(guardado.find("NUEVA"), std::string::npos);
  EXPECT_EQ(guardado.find("Nueva"), std::string::npos);
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "nueva\xF1"));
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDRA"));

  // A fresh salt each time: the same password never gives the same value.
  GuardarClaveSupervisor(registro, "Nueva\xF1");
  EXPECT_NE(registro.Leer("Varios", "ClaveSupervisor", ""), guardado);
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "NUEVA\xD1"));
}

TEST(ClaveSupervisor, a_malformed_setting_matches_no_entry) {
  for (const char* valor : {"KWIDRA", "sha256:zz:00", "sha256:00", "md5:00:00", "sha256:00:abcd"}) {
    RegistroMemoria registro;
    registro.Guardar("Varios", "ClaveSupervisor", valor);
    EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDRA")) << valor;
    EXPECT_FALSE(ClaveSupervisorCorrecta(registro, valor)) << valor;
  }
}

TEST(EntradaSupervisor, the_right_password_switches_the_lock_and_stores_it) {
  RegistroMemoria registro;
  ResultadoSupervisor r = EntradaSupervisor(registro, "kwidra");
  EXPECT_TRUE(r.aceptada);
  EXPECT_EQ(r.bloqueo, Bloqueo::Bloqueado);
  EXPECT_EQ(r.habilitarMenus, std::optional<bool>(false));
  EXPECT_EQ(registro.Leer("Varios", "SVK", ""), "NSP");
  EXPECT_TRUE(MenusBloqueados(registro));

  r = EntradaSupervisor(registro, "KWIDRA");
  EXPECT_EQ(r.bloqueo, Bloqueo::Desbloqueado);
  EXPECT_EQ(r.habilitarMenus, std::optional<bool>(true));
  EXPECT_EQ(registro.Leer("Varios", "SVK", ""), "SUP");
  EXPECT_FALSE(MenusBloqueados(registro));
}

TEST(EntradaSupervisor, a_wrong_entry_neither_locks_nor_unlocks) {
  for (const char* antes : {"", "SUP", "NSP"}) {
    RegistroMemoria registro;
    if (*antes) registro.Guardar("Varios", "SVK", antes);
    for (const char* entrada : {"", "otra", "KWIDRAX"}) {
      const ResultadoSupervisor r = EntradaSupervisor(registro, entrada);
      EXPECT_FALSE(r.aceptada);
      EXPECT_FALSE(r.habilitarMenus.has_value());
      EXPECT_EQ(registro.Leer("Varios", "SVK", ""), antes) << entrada;
    }
  }
}

TEST(BloqueoSupervisor, survives_a_restart_through_the_registry_file) {
  EntornoPrueba p;
  const auto archivo = p.temporal.Ruta() / "config" / "registry.ini";
  {
    RegistroArchivo registro(archivo);
    EXPECT_EQ(MenusSegunBloqueo(registro), std::nullopt);
    EntradaSupervisor(registro, "KWIDRA");
  }
  RegistroArchivo despues(archivo);
  EXPECT_TRUE(MenusBloqueados(despues));
  EXPECT_EQ(MenusSegunBloqueo(despues), std::optional<bool>(false));
  EntradaSupervisor(despues, "KWIDRA");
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
    EXPECT_EQ(MenusBloqueados(registro), esperado == std::optional<bool>(false)) << valor;
  }
}

}  // namespace
}  // namespace vw
