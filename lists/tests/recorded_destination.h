#pragma once
// A clock for the list senders' tests that takes every command and
// acknowledges it unless told otherwise, and the table of sends cut short by
// a refused command or the operator, which every sender must stop at the
// same place.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/clock_model.h"
#include "lists/list_destination.h"
#include "lists/list_texts.h"

namespace vw::prueba {

struct DestinoGrabado final : DestinoLista {
  std::vector<std::string> comandos;
  std::function<void()> alEnviar;  // before each command reaches the clock
  std::vector<double> pausas;
  std::vector<LineaNoEnviada> omitidas;
  std::string rechazar;    // the command the clock does not acknowledge
  size_t abortarTras = 0;  // the operator stops after that many commands (0: never)

  // Once the operator stopped, a command does not go.
  bool Enviar(const std::string& comando) override {
    if (Abortado()) return false;
    if (alEnviar) alEnviar();
    comandos.push_back(comando);
    return comando != rechazar;
  }
  // A closing command goes after the operator's stop too; it is taken as
  // any other, and written down apart.
  std::vector<std::string> cierres;
  bool EnviarCierre(const std::string& comando) override {
    comandos.push_back(comando);
    cierres.push_back(comando);
    return comando != rechazar;
  }
  // The clock's memory as a read after the send finds it; nothing: not read.
  std::function<std::optional<std::string>(int64_t)> memoria;
  std::vector<int64_t> lecturas;
  std::optional<std::string> LeerMemoria(int64_t direccion) override {
    lecturas.push_back(direccion);
    return memoria ? memoria(direccion) : std::nullopt;
  }
  bool Abortado() override { return abortarTras != 0 && comandos.size() >= abortarTras; }
  void Pausa(double segundos) override { pausas.push_back(segundos); }
  void Avance(int64_t, int64_t, int64_t) override {}
  void Omitida(DefectoLinea defecto, size_t numero) override { omitidas.push_back({defecto, numero}); }
};

// A send that stops short: where, and with which commands sent.
struct EnvioCortado {
  const char* caso;
  Modelo modelo;
  std::string rechazar;
  size_t abortarTras;
  FinEnvioLista fin;
  std::vector<std::string> comandos;
};

// Runs `enviar` (the model, the clock; gives how the send ended) for each case.
template <typename Enviar>
void ProbarCortes(const std::vector<EnvioCortado>& casos, Enviar enviar) {
  for (const EnvioCortado& c : casos) {
    SCOPED_TRACE(c.caso);
    DestinoGrabado d;
    d.rechazar = c.rechazar;
    d.abortarTras = c.abortarTras;
    EXPECT_EQ(enviar(c.modelo, d), c.fin);
    EXPECT_EQ(d.comandos, c.comandos);
  }
}

}  // namespace vw::prueba
