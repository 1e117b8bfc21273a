#include "lists/card_list_send.h"

#include <utility>
#include <vector>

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

// What becomes of each line of a list, decided before anything is sent:
// the command that carries it, why it is left out, or nothing (a header, a
// card under an unreadable header, a card past what a list in memory
// holds).
struct PasoLista {
  size_t numero = 0;   // from 1
  int64_t leidos = 0;  // bytes read through this line, each with its line end
  std::string comando;
  DefectoLinea defecto = DefectoLinea::Ninguno;
  bool sobrante = false;
};

struct PlanLista {
  std::vector<PasoLista> pasos;
  int64_t tarjetas = 0;
  int64_t omitidas = 0;
  std::string fin;  // a list in memory: its end entry, after the last card
};

void Agregar(PlanLista& plan, PasoLista paso) {
  if (!paso.comando.empty()) ++plan.tarjetas;
  if (paso.defecto != DefectoLinea::Ninguno) ++plan.omitidas;
  plan.pasos.push_back(std::move(paso));
}

PlanLista PlanPorComandos(const ArchivoLista& lista, TipoLista tipo, Modelo modelo, int digitos) {
  const RasgosModelo& r = Rasgos(modelo);
  FormaComandos forma(tipo, r, digitos);
  PlanLista plan;
  int64_t leidos = 0;
  bool bajoEncabezadoIlegible = false;
  for (const LineaLista& linea : lista.lineas) {
    leidos += linea.largo + 2;
    PasoLista paso;
    paso.numero = plan.pasos.size() + 1;
    paso.leidos = leidos;
    if (linea.encabezado) {
      // A model that puts every card in its one table reads no header: an
      // unreadable one sends no card elsewhere.
      if (r.prefijoTarjeta.empty()) {
        bajoEncabezadoIlegible = linea.defecto != DefectoLinea::Ninguno;
        if (bajoEncabezadoIlegible) paso.defecto = linea.defecto;
        else forma.Encabezado(linea.cabecera);
      }
    } else if (!bajoEncabezadoIlegible) {
      if (linea.defecto != DefectoLinea::Ninguno) paso.defecto = linea.defecto;
      else paso.comando = forma.Tarjeta(linea.tarjeta);
    }
    Agregar(plan, std::move(paso));
  }
  return plan;
}

PlanLista PlanEnMemoria(const ArchivoLista& lista, Modelo modelo) {
  const int64_t capacidad = Rasgos(modelo).capacidadTarjetas;
  PlanLista plan;
  int64_t direccion = 0;
  int64_t leidos = 0;
  for (const LineaLista& linea : lista.lineas) {
    leidos += linea.largo + 2;
    PasoLista paso;
    paso.numero = plan.pasos.size() + 1;
    paso.leidos = leidos;
    // The list in memory holds no tables: a header is no card either.
    paso.defecto = linea.encabezado ? DefectoLinea::NoEsTarjeta : linea.defecto;
    if (paso.defecto == DefectoLinea::Ninguno && !CabeEnMemoria(linea)) paso.defecto = DefectoLinea::TarjetaMuyGrande;
    if (paso.defecto == DefectoLinea::Ninguno) {
      if (plan.tarjetas >= capacidad) {
        paso.sobrante = true;
      } else {
        paso.comando = EscrituraTarjetaNw(direccion, static_cast<uint32_t>(linea.tarjeta));
        direccion += 4;
      }
    }
    Agregar(plan, std::move(paso));
  }
  // Without its end entry the clock would read on into the cards of an
  // earlier, longer list.
  plan.fin = "W" + Direccion(direccion) + std::string(kFinListaNw);
  return plan;
}

ResultadoEnvioLista PorComandos(const PlanLista& plan, const ArchivoLista& lista, TipoLista tipo, Modelo modelo,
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
  const bool pausar = lista.largo < kArchivoCorto;
  for (const PasoLista& paso : plan.pasos) {
    destino.Avance(paso.leidos, lista.largo, resultado.tarjetas);
    if (paso.defecto != DefectoLinea::Ninguno) destino.Omitida(paso.defecto, paso.numero);
    if (paso.comando.empty()) continue;
    if (destino.Abortado()) return fin(FinEnvioLista::Abortada);
    if (!destino.Enviar(paso.comando)) return fin(FinEnvioLista::SinAcuse);
    ++resultado.tarjetas;
    if (pausar) destino.Pausa(kPausaCorta);
  }
  if (!r.cierreLista.empty() && !destino.Enviar(std::string(r.cierreLista))) return fin(FinEnvioLista::SinAcuse);
  return resultado;
}

// How many cards a list in memory holds from entry `desde` on, up to its
// end entry, as the clock's memory reads; -1 when that cannot be known (a
// read not had, no end entry where a list of the model could have one).
int64_t TarjetasDesde(int64_t desde, int64_t capacidad, DestinoLista& destino) {
  constexpr int64_t kBloque = 16;
  int64_t entrada = desde;
  for (int64_t direccion = desde * 4; entrada <= capacidad; direccion += kBloque) {
    const auto bloque = destino.LeerMemoria(direccion);
    if (!bloque || bloque->size() != 2 * kBloque) return -1;
    for (size_t i = 0; i < bloque->size() && entrada <= capacidad; i += 8, ++entrada)
      if (UCase(bloque->substr(i, 8)) == kFinListaNw) return entrada - desde;
  }
  return -1;
}

ResultadoEnvioLista EnMemoria(const PlanLista& plan, const ArchivoLista& lista, Modelo modelo,
                              DestinoLista& destino) {
  ResultadoEnvioLista resultado;
  bool escrito = false;
  auto fin = [&](FinEnvioLista f) {
    resultado.fin = f;
    // The clock reads its list up to an end entry: after the cards it
    // took come those an older list left there, still enabled. Taken
    // nothing, and known to hold what it held, it kept its list.
    if (escrito) {
      const int64_t n = TarjetasDesde(resultado.tarjetas, Rasgos(modelo).capacidadTarjetas, destino);
      resultado.anteriores = resultado.tarjetas == 0 && n >= 0 ? 0 : n;
    }
    return resultado;
  };
  const bool pausar = lista.largo < kArchivoCorto;
  for (const PasoLista& paso : plan.pasos) {
    if (destino.Abortado()) return fin(FinEnvioLista::Abortada);
    destino.Avance(paso.leidos, lista.largo, resultado.tarjetas);
    if (paso.defecto != DefectoLinea::Ninguno) destino.Omitida(paso.defecto, paso.numero);
    if (paso.sobrante) ++resultado.sobrantes;
    if (paso.comando.empty()) continue;
    escrito = true;
    if (!destino.Enviar(paso.comando)) return fin(FinEnvioLista::SinAcuse);
    ++resultado.tarjetas;
    if (pausar) destino.Pausa(kPausaCorta);
  }
  if (destino.Abortado()) return fin(FinEnvioLista::Abortada);
  escrito = true;
  if (!destino.Enviar(plan.fin)) return fin(FinEnvioLista::SinAcuse);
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
  const bool enMemoria = GuardaListaEnMemoria(modelo);
  const PlanLista plan = enMemoria ? PlanEnMemoria(lista, modelo) : PlanPorComandos(lista, tipo, modelo, digitos);
  if (!EnvioAdmitido(plan.tarjetas, plan.omitidas)) {
    for (const PasoLista& paso : plan.pasos)
      if (paso.defecto != DefectoLinea::Ninguno) destino.Omitida(paso.defecto, paso.numero);
    ResultadoEnvioLista nada;
    nada.fin = FinEnvioLista::NadaEnviable;
    return nada;
  }
  MarcaDeEnvio pendiente(marca, EnvioLista::Tarjetas);
  pendiente.Anotar();
  ResultadoEnvioLista r =
      enMemoria ? EnMemoria(plan, lista, modelo, destino) : PorComandos(plan, lista, tipo, modelo, destino);
  r.aEnviar = plan.tarjetas;
  if (r.fin == FinEnvioLista::Enviada) pendiente.Terminar();
  r.marca = pendiente.Estado();
  return r;
}

std::optional<AvisoEnvio> AvisoAnteriores(const ResultadoEnvioLista& r) {
  if (r.anteriores > 0) return AvisoEnvio::ListaConAnteriores;
  if (r.anteriores < 0) return AvisoEnvio::ListaQuizaConAnteriores;
  return std::nullopt;
}

bool CabeEnMemoria(const LineaLista& linea) { return linea.completa && linea.tarjeta <= kTarjetaMaximaEnMemoria; }

std::string EscrituraTarjetaNw(int64_t direccion, uint32_t tarjeta) {
  return "W" + Direccion(direccion) + Right("00000000" + Hex(static_cast<int64_t>(tarjeta)), 8);
}

}  // namespace vw
