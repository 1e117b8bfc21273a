#pragma once
// The fingerprint administration against a simulated VORN clock with its
// modules behind the pass-through, as the procedures' tests use it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/clock_record.h"
#include "fingerprint/administration.h"
#include "fingerprint/tests/module_fixture.h"
#include "platform/runtime.h"
#include "tools/fingersim/module_options.h"

namespace vw::huella {

inline const std::string kSerie = "00123";

struct VistaGrabada : VistaHuellas {
  std::vector<std::string> estados;
  std::vector<std::pair<std::string, uint32_t>> avisos;
  void Estado(const std::string& t) override { estados.push_back(t); }
  void Aviso(const std::string& t, uint32_t c) override { avisos.emplace_back(t, c); }
};

// A VORN clock with `sensores` modules (0 to 2); the module of the last
// sensor holds users 1..usuarios.
inline sim::ConfiguracionLinea Linea(int sensores, int usuarios = 0) {
  sim::ConfiguracionLinea c;
  sim::ConfiguracionReloj r = RelojSim(sim::Modelo::Vorn, kSerie);
  r.modulos.resize(static_cast<std::size_t>(sensores));
  for (int i = 0; i < sensores; ++i) r.modulos[static_cast<std::size_t>(i)].terminal = static_cast<uint16_t>(i + 1);
  if (sensores > 0) r.modulos.back().usuarios = sim::UsuariosDePrueba(usuarios);
  c.relojes.push_back(r);
  return c;
}

struct Banco {
  explicit Banco(sim::ConfiguracionLinea c) : b(std::move(c)) {}
  BancoModulo b;
  VistaGrabada vista;
  AdministracionHuellas a{b.e, vista, b.cancelar};

  std::vector<std::string> Pasos() {
    std::vector<std::string> p;
    const auto datos = b.sim.Datos(kSerie);
    for (const auto& c : datos->comandos)
      if (c.texto.rfind("W87", 0) == 0) p.push_back(c.texto);
    return p;
  }
  sim::DatosModulo Modulo(std::size_t i = 0) { return b.sim.DatosDeModulo(kSerie, i).value_or(sim::DatosModulo{}); }
  std::vector<std::string> Preguntas() {
    std::vector<std::string> t;
    for (const auto& p : b.ep.dialogos.preguntas) t.push_back(p.texto);
    return t;
  }
  void Opciones(int64_t opciones) {
    for (auto* t : {&b.config.ConfiguracionArchivo})
      (*t)[1][campo::FormatoRegistro] = std::to_string(opciones) + " 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  }
  // A person's file as the transfers and enrolments leave it.
  void Archivo(int64_t id, const std::string& nombre, const std::vector<std::string>& templates) {
    IdeEnMemoria p;
    p.Nombre = NombreDeArchivo(nombre);
    p.Cantidad = Right("00" + std::to_string(templates.size()), 2);
    p.LargoRegistro = "385";
    p.Calidades = std::string(2 * templates.size(), '0');
    p.Dedos = std::string("0123456789").substr(0, templates.size());
    for (const auto& t : templates) p.Templates += t + "\n";
    ASSERT_TRUE(ArchivosHuella(b.ep.temporal.Ruta()).GuardarIdeEnDisco(id, p));
  }
  // Module faults by their options, as the simulator's command line takes them.
  void Fallas(const std::vector<std::string>& opciones) {
    sim::FallasModulo f;
    for (const std::string& o : opciones) {
      std::string error;
      ASSERT_TRUE(sim::AplicarFallaModulo(o, f, error)) << error;
    }
    b.sim.ConModulo(kSerie, 0, [&](sim::ModuloSimulado& m) { m.Fallas() = f; });
  }
  IdeEnMemoria Leer(int64_t id) {
    IdeEnMemoria p;
    ArchivosHuella(b.ep.temporal.Ruta()).CargarIdeEnMemoria(id, p);
    return p;
  }
};

}  // namespace vw::huella
