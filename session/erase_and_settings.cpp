#include "session/erase_and_settings.h"

#include "config/clock_identification.h"
#include "config/clock_settings.h"
#include "config/configured_clock.h"
#include "config/nw_parameter_block.h"
#include "core/logs.h"
#include "link/frame.h"
#include "link/identification.h"
#include "link/memory.h"
#include "punches/capture_line.h"
#include "punches/capture_safekeeping.h"
#include "platform/runtime.h"
#include "session/clock_values_check.h"
#include "session/module_erase.h"
#include "session/punch_read.h"
#include "session/ring_erase.h"
#include "session/ring_recovery.h"
#include "session/session_texts.h"

namespace vw {

namespace {

constexpr int64_t kBloqueAnilloNw = 0x1E00;
// More than any clock's status can count.
constexpr int64_t kMaximoConservadas = 999999;
constexpr int64_t kBloqueParametrosNw = 0x1E10;

bool SinAjustes(Modelo modelo) { return !Rasgos(modelo).ajustesPorComando; }

// The erase went out and no answer to it came: the clock may have erased
// (its acknowledgement late) or not (the command lost). That is no refusal:
// the report says it, the dialogue goes on, and the next session knows
// from the clock's count, as the saved-once record knows which punches were
// saved.
void BorradoSinConfirmar(DialogoReloj& d) {
  Avisar(d, NotaReloj(d, Nota::BorradoSinConfirmar));
  d.RespuestaOk = true;
}

// After an erase the clock is asked what it still holds: a clock that
// erases only what it saw acknowledged keeps a punch whose ACK was lost.
// Nothing when it does not say (the dialogue goes on all the same).
std::optional<int64_t> CuentaTrasBorrado(DialogoReloj& d) {
  std::string respuesta;
  const bool dicha = PedirDialogo(d, "B", kLargoIdentificacion, respuesta);
  d.RespuestaOk = true;
  if (!dicha) return std::nullopt;
  const RespuestaEstado e = LeerEstado(respuesta);
  if (!e.cuentaLeida) return std::nullopt;
  return e.fichadas;
}

// After an erase the clock did or may have done: every punch saved stays
// in the record, as it may still hold them first (a punch made while its
// module's image was read among them, which an erase of what the clock
// counted leaves). What it says it still holds is no proof of how many (a
// count of none least of all) to skip; but after an erase it acknowledged,
// a count of some tells that it may have kept the last ones, whose
// acknowledgement it never saw, or holds punches made since its read
// began: the record keeps it, with the clock's times in which such later
// punches were made, so that a clock on its line whose first punches are
// no saved ones is not taken for the record's own before it shows which.
// A ring read from memory whose pointers could not show what the erase
// took: the record keeps where the read ended too, as the erase may have
// taken records made after it, which the memory keeps.
void RecordarQuedadas(DialogoReloj& d) {
  // A clock behind its module is not asked its count: its memory is all it
  // gives, and the pointers read again there could not tell.
  const std::optional<int64_t> quedan = d.EsModulo() ? std::nullopt : CuentaTrasBorrado(d);
  const std::string motivo = d.EsModulo() ? std::string("detr\xE1s de su m\xF3" "dulo, sus punteros no dicen qu\xE9 conserva")
                             : quedan     ? "informa " + std::to_string(*quedan) + " registros todav\xED" "a"
                                          : std::string("no inform\xF3 cu\xE1ntos registros le quedan");
  std::optional<ConservadasTrasBorrado> conservadas;
  if (d.resultado.borrado && quedan && *quedan > 0)
    conservadas = ConservadasTrasBorrado{static_cast<int>(std::min<int64_t>(*quedan, kMaximoConservadas)),
                                         d.m().FechaHoraReloj,
                                         HoraDelReloj(d, d.e().entorno.tiempo.Milisegundos(), true)};
  if (!TrasBorrado(d.e().entorno, d.SinBorrar(), d.leidasAseguradas, AnterioresALaLectura(d, d.leidasAseguradas), 0,
                   motivo, PosicionLeida(d), d.resultado.borrado, conservadas))
    Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado, false, ArchivoSinBorrar(SerieDelReloj(d.s()))));
}

// The program's erase goes now: the record of punches saved learns it first,
// so that a stop right after it leaves the next read knowing who took them.
void AnotarBorrado(DialogoReloj& d) {
  const std::string serie = SerieDelReloj(d.s());
  const auto horas = [&d](AnilloSinBorrar& a) { HorasDelBorrado(d, a); };
  if (BorradoPorEnviar(d.e().entorno, d.SinBorrar(), horas))
    d.borradoAnotado = true;
  else
    GrabarTrace(d.e().entorno, "Reloj " + serie + ": no se pudo anotar en " + ArchivoSinBorrar(serie) +
                                   " que se le env\xED" "a el borrado");
}

std::string Byte2(const std::string& t) { return Right("00" + t, 2); }

// After a write into the NW parameter block its check byte is made right
// again; without a good read of the block nothing is written.
void CorregirSumaParametrosNw(DialogoReloj& d) {
  std::string hex;
  if (!LeerBloqueDialogo(d, kBloqueParametrosNw, hex)) return;
  EscribirDialogo(d, kBloqueParametrosNw + 15, Right("0" + ChecksumHex(hex.substr(0, 30), 0x55), 2));
}

}  // namespace

std::string BloqueAnilloBorrado(const std::string& bloqueHex, int64_t fin, const std::string& anio,
                                const std::string& mes) {
  std::string b = bloqueHex;
  b.resize(32, '0');
  auto poner = [&](int offset, const std::string& dos) { b.replace(static_cast<size_t>(2 * offset), 2, dos); };
  const std::string f = DireccionHex16(fin);
  poner(6, f.substr(0, 2));
  poner(7, f.substr(2, 2));
  poner(3, Byte2(anio));
  poner(8, Byte2(anio));
  poner(4, Byte2(mes));
  poner(9, Byte2(mes));
  poner(15, ChecksumHex(b.substr(0, 30), 0x55));
  return b;
}

void BorrarFichadas(DialogoReloj& d) {
  d.cx.vista.Estado(d.t()[texto_sesion::BorradoDe] + Str(d.m().FichadasEnReloj) + d.t()[texto_sesion::Registraciones]);
  EsperaComunica(d, 1);
  d.ForzarBorrado = false;
  // Nothing is erased once the operator (or a termination signal) has
  // stopped the clock: its punches are saved and recorded as such, and the
  // next session erases them without saving them twice. A Cancelar pressed
  // during the pauses waits among the window's events: it is taken now,
  // before the erase goes.
  d.e().entorno.bomba.Procesar();
  if (Abortado(d)) return;
  if (!d.descargaEjecutada) {
    d.resultado.pasosOmitidos.push_back(NotaReloj(d, Nota::BorradoSinLectura));
    FinPaso(d);
    return;
  }
  if (!d.descargaSegura) {
    // The read left the dialogue going but its punches are not all safe.
    Fallar(d, NotaReloj(d, Nota::NoSeBorraSinAsegurar));
    FinPaso(d);
    return;
  }
  if (d.e().interruptores.ModoDemo) {
    FinPaso(d);
    return;
  }
  // From here the erase goes to its end: its exchanges are bounded by their
  // own timeouts, not by the operator's cancel.
  d.borradoEnviado = true;
  d.sinCancelar = true;
  if (Rasgos(d.s().ModeloReloj).lectura == LecturaFichadas::EventosHuella) {
    // The terminal erases from its oldest event: exactly those read and
    // saved, so an event that came during the read stays for the next one.
    AnotarBorrado(d);
    const ResultadoEnlace b =
        d.cx.servicios.huellas->MHBorrar(d.e(), d.indice, d.CantidadLeida, CancelacionDialogo(d));
    if (b.Cancelado()) d.abortado = true;
    d.resultado.borrado = b.RespuestaOk;
    if (!b && !b.Cancelado()) {
      d.ultimo = b;
      Avisar(d, NotaReloj(d, Nota::BorradoHuellaSinConfirmar, true));
    }
  } else if (d.EsNw()) {
    std::string hex;
    if (LeerBloqueDialogo(d, kBloqueAnilloNw, hex)) {
      d.BloqueAnilloNW = BloqueAnilloBorrado(hex, d.anilloNw.fin, d.AnioFichada, d.MesFichada);
      AnotarBorrado(d);
      d.resultado.borrado = EscribirDialogo(d, kBloqueAnilloNw, d.BloqueAnilloNW);
      if (!d.resultado.borrado && d.ultimo.callado) BorradoSinConfirmar(d);
    } else {
      d.resultado.pasosOmitidos.push_back(NotaReloj(d, Nota::BorradoSinBloqueAnillo, true));
    }
  } else {
    // Sent again only when the clock refused it: a clock that answers late
    // has erased all the same, and a second erase would take punches read
    // at the clock since its count. A refusal leaves the clock failed; an
    // erase not answered is one not confirmed. Either way the next read
    // knows which punches were saved already.
    // A ring read from memory: what the erase can take is read and saved
    // first, or nothing is erased.
    const bool anillo = d.anilloVorn.leido;
    if (anillo && !AnilloListoParaBorrar(d)) {
      d.sinCancelar = false;
      FinPaso(d);
      return;
    }
    AnotarBorrado(d);
    const bool hecho = EnviarSinRepetir(d, "2");
    const bool callado = !hecho && d.ultimo.callado;
    if (hecho)
      d.resultado.borrado = true;
    else if (callado)
      BorradoSinConfirmar(d);
    else
      Fallar(d, NotaReloj(d, Nota::BorradoRechazado, true));
    // An erase that may have been done, whole or in part: the record of
    // what was saved stays for the punches the clock may still hold. A
    // ring's pointers, or those of a module's image, show which; otherwise
    // it may be any of them.
    const bool porPunteros = (hecho || callado) && ((anillo && TrasBorrarAnillo(d)) ||
                                                    (d.EsModulo() && TrasBorrarImagen(d, hecho)));
    if (porPunteros || ((hecho || callado) && (d.EsModulo() || Rasgos(d.s().ModeloReloj).leeEstado))) {
      if (!porPunteros) RecordarQuedadas(d);
      d.sinCancelar = false;
      FinPaso(d);
      return;
    }
  }
  // The clock holds none of the punches it was read with: the record of what
  // was saved of them has done its work.
  if (d.resultado.borrado) BorradoConfirmado(d.e().entorno, d.SinBorrar());
  d.sinCancelar = false;
  FinPaso(d);
}

void RefrescarOpciones(DialogoReloj& d) {
  d.OpcionesReloj = LeerReloj(d.guardado()).opcionesTexto;
}

void EnviarCacheo(DialogoReloj& d) {
  const Modelo modelo = d.s().ModeloReloj;
  if (SinAjustes(modelo)) {
    FinPaso(d);
    return;
  }
  const std::optional<int> v = CacheoAEnviar(d);
  if (!v) {
    FinPaso(d);
    return;
  }
  d.cx.vista.Estado(d.t()[texto_sesion::EnviandoCacheo] + Str(int64_t{*v}) + d.t()[texto_sesion::Porciento]);
  if (Abortado(d)) return;
  if (!d.EsNw()) {
    // CacheoAEnviar gives no value a model has no command for.
    Enviar(d, ComandoCacheo(modelo, *v).value_or(""));
    EsperaComunica(d, 1.5);
  } else {
    Enviar(d, "W1E13" + ByteCacheoNw(*v));
    EsperaComunica(d, 1.5);
    CorregirSumaParametrosNw(d);
  }
  FinPaso(d);
}

void EnviarTiempoMinimo(DialogoReloj& d) {
  if (SinAjustes(d.s().ModeloReloj)) {
    FinPaso(d);
    return;
  }
  const std::optional<int> t = TmefAEnviar(d);
  if (!t) {
    FinPaso(d);
    return;
  }
  const std::string t3 = Cero(*t, 3);
  d.cx.vista.Estado(d.t()[texto_sesion::ProgramandoTiempoMinimo] + Str(int64_t{*t}) + d.t()[texto_sesion::Minuto] + (t3 == d.t()[texto_sesion::UnMinuto] ? "" : d.t()[texto_sesion::Plural]));
  if (Abortado(d)) return;
  if (!d.EsNw()) {
    Enviar(d, d.t()[texto_sesion::ComandoTiempoMinimo] + t3);
    EsperaComunica(d, 1.5);
  } else {
    // TmefAEnviar's minutes fit the block's one byte.
    Enviar(d, "W1E14" + Right("00" + Hex(*t), 2));
    EsperaComunica(d, 1.5);
    CorregirSumaParametrosNw(d);
  }
  FinPaso(d);
}

}  // namespace vw
