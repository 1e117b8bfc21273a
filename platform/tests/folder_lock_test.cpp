#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

using Copia = CerrojoCarpeta::Copia;

TEST(CerrojoCarpeta, a_copy_alone_shuts_others_out_until_it_shares_or_ends) {
  CarpetaTemporal carpeta;
  auto primero = CerrojoCarpeta::Abrir(carpeta.Ruta());
  ASSERT_EQ(primero.TomarCopia(), Copia::Sola);
  auto segundo = CerrojoCarpeta::Abrir(carpeta.Ruta());
  EXPECT_EQ(segundo.TomarCopia(), Copia::Ocupada);
  EXPECT_FALSE(segundo.Tomado());

  // Sharing lets further copies in, each of them sharing.
  ASSERT_TRUE(primero.CompartirCopia());
  EXPECT_EQ(segundo.TomarCopia(), Copia::Compartida);
  auto tercero = CerrojoCarpeta::Abrir(carpeta.Ruta());
  EXPECT_EQ(tercero.TomarCopia(), Copia::Compartida);

  // Once every other copy has ended, the next one is alone again.
  primero.Soltar();
  segundo.Soltar();
  tercero.Soltar();
  auto cuarto = CerrojoCarpeta::Abrir(carpeta.Ruta());
  EXPECT_EQ(cuarto.TomarCopia(), Copia::Sola);

  // Moving the lock keeps it held.
  CerrojoCarpeta movido = std::move(cuarto);
  EXPECT_TRUE(movido.Sola());
  EXPECT_EQ(CerrojoCarpeta::Abrir(carpeta.Ruta()).TomarCopia(), Copia::Ocupada);
}

TEST(CerrojoCarpeta, one_session_at_a_time_among_copies_that_share_the_folder) {
  CarpetaTemporal carpeta;
  auto a = CerrojoCarpeta::Abrir(carpeta.Ruta());
  auto b = CerrojoCarpeta::Abrir(carpeta.Ruta());
  ASSERT_EQ(a.TomarCopia(), Copia::Sola);
  ASSERT_TRUE(a.CompartirCopia());
  ASSERT_EQ(b.TomarCopia(), Copia::Compartida);

  ASSERT_TRUE(a.TomarSesion());
  EXPECT_TRUE(a.TomarSesion());  // already its own
  EXPECT_FALSE(b.TomarSesion());
  a.SoltarSesion();
  EXPECT_TRUE(b.TomarSesion());
  EXPECT_FALSE(a.TomarSesion());
  // The end of a copy gives its session back too.
  b.Soltar();
  EXPECT_TRUE(a.TomarSesion());
  EXPECT_TRUE(a.Tomado());  // the session took nothing from the copy lock
}

TEST(CerrojoCarpeta, a_folder_that_does_not_exist_cannot_be_locked) {
  CarpetaTemporal carpeta;
  auto c = CerrojoCarpeta::Abrir(carpeta.Ruta() / "no" / "existe");
  EXPECT_EQ(c.Estado(), CerrojoCarpeta::Motivo::SinAcceso);
  EXPECT_FALSE(c.Detalle().empty());
  EXPECT_EQ(c.TomarCopia(), Copia::Ocupada);
  EXPECT_FALSE(c.TomarSesion());
}

TEST(CerrojoDiarios, a_second_writer_says_it_waits_and_goes_on_once_the_first_is_done) {
  EntornoPrueba p;
  std::optional<CerrojoDiarios> primero;
  primero.emplace(p.temporal.Ruta());
  ASSERT_TRUE(primero->Tomado());
  EXPECT_FALSE(primero->Espero());
  // The sessions' lock is another byte: a session and a writer of the
  // daily files do not shut each other out.
  CerrojoCarpeta sesion = CerrojoCarpeta::Abrir(p.temporal.Ruta());
  EXPECT_TRUE(sesion.TomarSesion());

  std::promise<void> avisado;
  std::atomic<bool> tomado{false};
  std::thread segundo([&] {
    CerrojoDiarios c(p.temporal.Ruta(), [&] { avisado.set_value(); });
    tomado = c.Tomado() && c.Espero();
  });
  avisado.get_future().wait();  // it said so before waiting
  EXPECT_FALSE(tomado.load());
  primero.reset();
  segundo.join();
  EXPECT_TRUE(tomado.load());
}

}  // namespace
}  // namespace vw
