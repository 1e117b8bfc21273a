#pragma once
// A window used while a session streams another clock, with the program's
// own dialogs: the session's clock (KORA 00852, group 1) holds punches and
// answers each command late, so that the session waits on its line and
// runs window events meanwhile; the operator presses in the window from a
// timer, inside that wait. What must hold afterwards: no box held the
// session, and the session read and erased its clock to the end.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "link/link_support.h"
#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/waiting_boxes.h"

namespace vw::prueba {

inline constexpr std::size_t kFichadasDeLaSesion = 20;

// Record 1 the window's clock (its group 2), record 2 KORA 00852 alone in
// group 1, each on an address of its own under `anfitrion`.
inline void IniciarConSesionAparte(RelojesEnPrograma& t, const std::string& anfitrion, Equipo reloj) {
  reloj.grupo = "2";
  ASSERT_NO_FATAL_FAILURE(t.Iniciar(Via::Separadas, anfitrion, {reloj, {sim::Modelo::Kora, "00852", "1"}}));
}

// The session of group 1 run to its end, `pulsar` called once from inside
// its wait on 00852's line (when `listo` lets it: the operator may have to
// get the window ready first). True when it was called.
inline bool PulsarDuranteLaSesion(RelojesEnPrograma& t, Contestador& contestador, const std::function<bool()>& listo,
                                  const std::function<void()>& pulsar) {
  t.FichadasLentas("00852", kFichadasDeLaSesion);
  if (::testing::Test::HasFatalFailure()) return false;
  VentanaComunica* sesion = t.AbrirSesion();
  EXPECT_NE(sesion, nullptr);
  if (!sesion) return false;
  const std::size_t antes = t.Marca("00852");
  bool pulsado = false;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (pulsado || t.Marca("00852") == antes || !LineaOcupada(t.p->aplicacion->programa().enlace)) return;
    if (listo && !listo()) return;
    pulsado = true;
    contestador.enSesion = true;
    pulsar();
  });
  operador.start(5);
  t.Comenzar(sesion);
  operador.stop();
  contestador.enSesion = false;
  EXPECT_TRUE(pulsado) << "the session ended before the window was pressed";
  EXPECT_EQ(contestador.durante, std::vector<std::string>{}) << "a box held the session until answered";
  return pulsado;
}

// The session read every punch of 00852, saved them and erased the clock.
inline void SesionEntera(RelojesEnPrograma& t) {
  const auto d = t.simulador.Datos("00852");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->fichadas.empty());
  EXPECT_EQ(d->borrados, 1) << t.p->Leer("Reportes.his") << t.p->Leer("FaultLog.log");
  EXPECT_EQ(LeerLineas(t.p->entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size(),
            kFichadasDeLaSesion);
}

}  // namespace vw::prueba
