#include "lists/card_list_send.h"

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// A file this short pauses after each card, as the clocks need.
constexpr int64_t kArchivoCorto = 100;
constexpr double kPausaCorta = 0.2;
constexpr double kPausaAntesDeBorrar = 1;
// The tables whose cards go with ten digits, whatever the clock's own.
constexpr int kAnchoTablasLargas = 10;
// The entry that closes a list in memory.
constexpr std::string_view kFinListaNw = "FFFFFFFF";

std::string Direccion(int64_t direccion) { return Right("0000" + Hex(direccion), 4); }

// The card commands of a clock that takes commands, as a header or the
// model changes them.
class FormaComandos {
 public:
  FormaComandos(TipoLista tipo, const RasgosModelo& r, int digitos)
      : rasgos_(r),
        prefijo_(tipo == TipoLista::Habilitados ? "5" : "4"),
        ancho_(r.digitosHabilitados != 0 ? r.digitosHabilitados : (digitos != 0 ? digitos : 5)),
        anchoActual_(ancho_) {}

  // The cards after a sound header go to its table: "X+" and the header as
  // written; those of tables 2 and 3 with ten digits.
  void Encabezado(const std::string& cabecera) {
    prefijo_ = "X+" + cabecera;
    const bool larga = prefijo_.starts_with("X+T2") || prefijo_.starts_with("X+T3");
    anchoActual_ = larga ? kAnchoTablasLargas : ancho_;
  }

  std::string Tarjeta(uint64_t tarjeta) {
    // A model with a prefix of its own puts every card in its one table.
    if (!rasgos_.prefijoTarjeta.empty()) {
      prefijo_ = std::string(rasgos_.prefijoTarjeta);
      anchoActual_ = ancho_;
    }
    return prefijo_ + TarjetaConCeros(tarjeta, anchoActual_);
  }

 private:
  const RasgosModelo& rasgos_;
  std::string prefijo_;
  int ancho_;
  int anchoActual_;
};

ResultadoEnvioLista PorComandos(const ArchivoLista& lista, TipoLista tipo, Modelo modelo, int digitos,
                                DestinoLista& destino) {
  const RasgosModelo& r = Rasgos(modelo);
  ResultadoEnvioLista resultado;
  auto fin = [&](FinEnvioLista f) {
    resultado.fin = f;
    return resultado;
  };
  destino.Pausa(kPausaAntesDeBorrar);
  if (destino.Abortado()) return fin(FinEnvioLista::Abortada);
  if (!destino.Enviar(tipo == TipoLista::Habilitados ? std::string(r.borrarHabilitados) : "3"))
    return fin(FinEnvioLista::SinAcuse);
  FormaComandos forma(tipo, r, digitos);
  const bool pausar = lista.largo < kArchivoCorto;
  int64_t leidos = 0;
  bool bajoEncabezadoIlegible = false;
  size_t numero = 0;
  for (const LineaLista& linea : lista.lineas) {
    ++numero;
    leidos += linea.largo + 2;
    destino.Avance(leidos, lista.largo, resultado.tarjetas);
    if (linea.encabezado) {
      // A model that puts every card in its one table reads no header: an
      // unreadable one sends no card elsewhere.
      if (!r.prefijoTarjeta.empty()) continue;
      bajoEncabezadoIlegible = linea.defecto != DefectoLinea::Ninguno;
      if (bajoEncabezadoIlegible) destino.Omitida(linea.defecto, numero);
      else forma.Encabezado(linea.cabecera);
      continue;
    }
    if (bajoEncabezadoIlegible) continue;
    if (linea.defecto != DefectoLinea::Ninguno) {
      destino.Omitida(linea.defecto, numero);
      continue;
    }
    if (destino.Abortado()) return fin(FinEnvioLista::Abortada);
    if (!destino.Enviar(forma.Tarjeta(linea.tarjeta))) return fin(FinEnvioLista::SinAcuse);
    ++resultado.tarjetas;
    if (pausar) destino.Pausa(kPausaCorta);
  }
  if (!r.cierreLista.empty() && !destino.Enviar(std::string(r.cierreLista))) return fin(FinEnvioLista::SinAcuse);
  return resultado;
}

ResultadoEnvioLista ListaEnMemoria(const ArchivoLista& lista, Modelo modelo, DestinoLista& destino) {
  const int64_t capacidad = Rasgos(modelo).capacidadTarjetas;
  ResultadoEnvioLista resultado;
  auto fin = [&](FinEnvioLista f) {
    resultado.fin = f;
    return resultado;
  };
  const bool pausar = lista.largo < kArchivoCorto;
  int64_t direccion = 0;
  int64_t leidos = 0;
  size_t numero = 0;
  for (const LineaLista& linea : lista.lineas) {
    ++numero;
    if (destino.Abortado()) return fin(FinEnvioLista::Abortada);
    leidos += linea.largo + 2;
    destino.Avance(leidos, lista.largo, resultado.tarjetas);
    // The list in memory holds no tables: a header is no card either.
    DefectoLinea defecto = linea.encabezado ? DefectoLinea::NoEsTarjeta : linea.defecto;
    if (defecto == DefectoLinea::Ninguno && !CabeEnMemoria(linea)) defecto = DefectoLinea::TarjetaMuyGrande;
    if (defecto != DefectoLinea::Ninguno) {
      destino.Omitida(defecto, numero);
      continue;
    }
    if (resultado.tarjetas >= capacidad) {
      ++resultado.sobrantes;
      continue;
    }
    if (!destino.Enviar(EscrituraTarjetaNw(direccion, static_cast<uint32_t>(linea.tarjeta))))
      return fin(FinEnvioLista::SinAcuse);
    direccion += 4;
    ++resultado.tarjetas;
    if (pausar) destino.Pausa(kPausaCorta);
  }
  if (destino.Abortado()) return fin(FinEnvioLista::Abortada);
  // Without its end entry the clock would read on into the cards of an
  // earlier, longer list.
  if (!destino.Enviar("W" + Direccion(direccion) + std::string(kFinListaNw))) return fin(FinEnvioLista::SinAcuse);
  return resultado;
}

}  // namespace

std::optional<TipoLista> TipoListaEnviable(std::string_view nombre) {
  const std::string fin = UCase(Right(nombre, 4));
  if (fin == ".HAB") return TipoLista::Habilitados;
  if (fin == ".SUS") return TipoLista::Suspendidos;
  return std::nullopt;
}

bool GuardaListaEnMemoria(Modelo modelo) {
  return Rasgos(modelo).listaTarjetas == ListaTarjetas::HabilitadosEnMemoria;
}

bool TomaLista(Modelo modelo, TipoLista tipo) {
  return !GuardaListaEnMemoria(modelo) || tipo == TipoLista::Habilitados;
}

ResultadoEnvioLista EnviarListaAlReloj(const ArchivoLista& lista, TipoLista tipo, Modelo modelo, int digitos,
                                       DestinoLista& destino, const MarcaEnvio& marca) {
  MarcaDeEnvio pendiente(marca, EnvioLista::Tarjetas);
  pendiente.Anotar();
  ResultadoEnvioLista r = GuardaListaEnMemoria(modelo) ? ListaEnMemoria(lista, modelo, destino)
                                                       : PorComandos(lista, tipo, modelo, digitos, destino);
  if (r.fin == FinEnvioLista::Enviada) pendiente.Terminar();
  r.marca = pendiente.Estado();
  return r;
}

bool CabeEnMemoria(const LineaLista& linea) { return linea.completa && linea.tarjeta <= kTarjetaMaximaEnMemoria; }

std::string EscrituraTarjetaNw(int64_t direccion, uint32_t tarjeta) {
  return "W" + Direccion(direccion) + Right("00000000" + Hex(static_cast<int64_t>(tarjeta)), 8);
}

}  // namespace vw
