/*
 * Turns a stretch of clock memory into checked bytes, and those bytes into punches. Pointers give
 * one or two addresses' worth of bounds, each stretch is read in overlapping blocks, and the
 * joined bytes are decoded as one run. The dialogue's `anilloVorn` carries the state between
 * calls: the full capture resets and fills it, and a later extension appends to it and decodes the
 * whole again. So the capture must have succeeded before an extension is asked for.
 */
#include "session/ring_reader.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "link/memory.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "config/clock_record.h"
#include "punches/capture_files.h"
#include "session/late_reply_checks.h"

namespace vw {

// `hasta` is the address of the last four-byte unit wanted, so `hasta - desde` has to be a
// multiple of 4: the last block then starts at most 8 bytes before `hasta`, and its 12 kept bytes
// reach `hasta` + 3.
LecturaVerificada Traer_Memoria_Desde_Hasta(DialogoReloj& d, int64_t desde, int64_t hasta) {
  LecturaVerificada r;
  const Entorno& entorno = d.e().entorno;
  // Declared outside the passes, so the failed reads of all passes draw on one allowance.
  int fallos = 0;
  std::string erronea;  // the last block that failed the check, and whether it came as the one before
  bool repetido = false;
  for (int pasada = 1; pasada <= kPasadasLecturaVerificada; ++pasada) {
    d.cx.vista.Accion("Leyendo memoria");
    std::string datos;
    std::vector<std::string> traza;
    for (int64_t a = desde; a <= hasta; a += 12) {
      std::string hex;
      bool leido = false;
      while (!leido && fallos < kFallosLecturaVerificada) {
        if (Abortado(d)) {
          r.motivo = NotaReloj(d, Nota::AbandonadoEnLectura);
          return r;
        }
        if (LeerBloqueDialogo(d, a, hex)) {
          leido = true;
        } else {
          // Looked at again after a failed block, so that a cancel is reported as such and not
          // counted as a read failure.
          if (Abortado(d)) {
            r.motivo = NotaReloj(d, Nota::AbandonadoEnLectura);
            return r;
          }
          ++fallos;
          EsperarVivo(d, 2);
        }
      }
      if (!leido) {
        EscribirLineas(entorno.Archivo(kArchivoMemoriax), traza);
        r.motivo = NotaReloj(d, Nota::BloqueAnilloIlegible, true, DireccionHex16(a));
        return r;
      }
      traza.push_back(DireccionHex16(a) + ":" + hex);
      datos += BytesDeHex(hex.substr(0, 24));
      // The small addend keeps the division defined when `desde` equals `hasta`.
      double pct = 100.0 * static_cast<double>(a - desde) / (static_cast<double>(hasta - desde) + 0.0001);
      d.cx.vista.Progreso(static_cast<int>(pct > 100 ? 100 : pct));
    }
    d.cx.vista.Progreso(100);
    EscribirLineas(entorno.Archivo(kArchivoMemoriax), traza);
    // Each block was read 16 bytes long and only 12 kept: its last four
    // bytes are the next block's first four, read twice. After an exchange
    // that did not go clean, a block alike the one before it is as wrong:
    // it is the answer to the request before, as punches do not repeat
    // every three records.
    const bool irregular = IrregularEnDialogo(d);
    erronea.clear();
    for (size_t i = 1; i < traza.size(); ++i) {
      // Position 6 skips the address and its colon; eight hex digits are the four shared bytes.
      // For blocks at 0x0100 and 0x010C, the second's first four bytes must equal the first's last
      // four, both read from 0x010C.
      const bool solapeDistinto = Mid(traza[i], 6, 8) != Right(traza[i - 1], 8);
      if (solapeDistinto || (irregular && Mid(traza[i], 6) == Mid(traza[i - 1], 6))) {
        erronea = Left(traza[i], 4);
        repetido = !solapeDistinto;
      }
    }
    if (erronea.empty()) {
      r.ok = true;
      // Cuts what the last block brought past the end: from 0x0100 to 0x0110, two blocks give 24
      // bytes and 20 are kept.
      r.datos = datos.substr(0, static_cast<size_t>(hasta - desde + 4));
      d.cx.vista.Accion("");
      return r;
    }
    std::error_code ec;
    // Keeps the failed pass's trace before the next pass overwrites it; a copy that fails lands in
    // `ec` and does not stop the retry.
    std::filesystem::copy_file(entorno.Archivo(kArchivoMemoriax),
                               entorno.Archivo(erronea + "LecturaDeMemoriaErronea.txt"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  d.cx.vista.Accion("");
  r.motivo = NotaReloj(d, repetido ? Nota::LecturaSinVerificarRepetido : Nota::LecturaSinVerificar, false,
                       Trim(Str(static_cast<int64_t>(kPasadasLecturaVerificada))), erronea);
  return r;
}

namespace {

constexpr int64_t kPunterosVorn = 0x900C;

// The ring from `desde` to `hasta`, appended to what the dialogue keeps of
// the read; `tramos` gets each stretch.
std::optional<NotaSesion> LeerTramos(DialogoReloj& d, int64_t desde, int64_t hasta,
                                     std::vector<MemoriaTomada>& tramos) {
  LecturaVerificada l = LeerDeAnillo(d, d.anilloVorn.p, desde, hasta, &tramos);
  if (!l.ok) return l.motivo;
  // Bytes and end move together, and only after the whole read succeeded, so `fin` stays the place
  // where `datos` stops.
  d.anilloVorn.datos += l.datos;
  d.anilloVorn.fin = hasta;
  return std::nullopt;
}

// Every record the dialogue keeps of the ring, decoded, after the punches
// read from behind its transmit pointer.
LecturaAnillo Decodificado(DialogoReloj& d) {
  LecturaAnillo r;
  const PunterosAnilloVorn& p = d.anilloVorn.p;
  const DecodificacionAnillo dec =
      DecodificarAnilloEnDialogo(d, d.anilloVorn.datos, EstadoAnilloVorn{p.mes, p.contador, {}, {}});
  r.contados = dec.contados;
  r.leidas = d.tomadasSinLeer.fichadas;
  // Punches from behind the pointer have no place in this read and get -1, keeping both vectors
  // parallel: two of them, then records at 0 and 8, give -1, -1, 0, 8.
  r.desplazamientos.assign(r.leidas.size(), -1);
  for (const LineaAnillo& l : dec.fichadas) {
    r.leidas.push_back(FichadaDeAnillo(l));
    r.desplazamientos.push_back(static_cast<int64_t>(l.desplazamiento));
  }
  d.anilloVorn.desplazamientos = r.desplazamientos;
  d.anilloVorn.final = dec.final;
  r.ok = true;
  return r;
}

}  // namespace

DecodificacionAnillo DecodificarAnilloEnDialogo(DialogoReloj& d, std::string_view datos, EstadoAnilloVorn estado) {
  return DecodificarAnilloVorn(datos, std::numeric_limits<int>::max(), std::move(estado), d.s().DigitosTarjeta,
                               d.guardado()[campo::NumeroSerie], d.e().entorno.tiempo.Ahora());
}

FichadaLeida FichadaDeAnillo(const LineaAnillo& l) {
  FichadaLeida f;
  f.identidad = l.linea;
  f.historico = l.linea;
  f.sello = l.sello;
  if (ValidarFyH(l.fechaHora))
    f.captura = l.linea;
  else
    f.rechazada = l.linea;
  return f;
}

std::vector<TramoAnillo> TramosEntre(const PunterosAnilloVorn& p, int64_t desde, int64_t hasta) {
  PunterosAnilloVorn q = p;
  // `desde` may be an end pointer, so it is first turned into a record's place in the ring.
  q.transmision = LugarEnAnillo(q, desde);
  q.fin = hasta;
  if (DistanciaEnAnillo(q, desde, hasta) == 0) return {};
  return TramosAnillo(q);
}

LecturaVerificada LeerDeAnillo(DialogoReloj& d, const PunterosAnilloVorn& p, int64_t desde, int64_t hasta,
                               std::vector<MemoriaTomada>* tramos) {
  LecturaVerificada r;
  r.ok = true;
  for (const TramoAnillo& t : TramosEntre(p, desde, hasta)) {
    LecturaVerificada l = Traer_Memoria_Desde_Hasta(d, t.desde, t.hasta);
    if (!l.ok) return l;
    // Appended before the move below empties `l.datos`.
    r.datos += l.datos;
    if (tramos != nullptr) tramos->push_back({t.desde, std::move(l.datos)});
  }
  return r;
}

LecturaAnillo Capture_Memoria_de_PtXmt_a_PtFin(DialogoReloj& d) {
  LecturaAnillo r;
  d.anilloVorn = AnilloVornLeido{};
  const PunterosAnilloVorn p = LeerPunterosAnillo(d.s().ParametrosEquipo, d.s().InicioAnilloFichadas);
  if (!p.valido) {
    r.motivo = NotaReloj(d, p.parametrosIlegibles ? Nota::ParametrosAnilloIlegibles : Nota::PunterosFueraDelAnillo);
    return r;
  }
  // Set before reading, as `LeerTramos` takes the ring's bounds from here.
  d.anilloVorn.p = p;
  std::vector<MemoriaTomada> tramos;
  if (auto n = LeerTramos(d, p.transmision, p.fin, tramos)) {
    r.motivo = *n;
    return r;
  }
  if (IrregularEnDialogo(d)) {
    if (auto n = ComprobarAnilloVorn(d, p, tramos)) {
      r.motivo = *n;
      return r;
    }
  }
  // Set last: `PosicionDeAnillo` gives no position to record while this is false, as after a
  // failed read or check.
  d.anilloVorn.leido = true;
  return Decodificado(d);
}

LecturaAnillo AmpliarLecturaAnillo(DialogoReloj& d, int64_t hasta) {
  std::vector<MemoriaTomada> tramos;
  // On failure the dialogue keeps the earlier bytes and end unchanged.
  if (auto n = LeerTramos(d, d.anilloVorn.fin, hasta, tramos)) {
    LecturaAnillo r;
    r.motivo = *n;
    return r;
  }
  return Decodificado(d);
}

std::optional<PunterosAnilloVorn> PunterosActuales(DialogoReloj& d) {
  std::string hex;
  if (!LeerBloqueDialogo(d, kPunterosVorn, hex)) return std::nullopt;
  const PunterosAnilloVorn q = PunterosReleidos(d.s().ParametrosEquipo, hex, d.s().InicioAnilloFichadas);
  if (!q.valido) return std::nullopt;
  return q;
}

// Asks the clock nothing, unlike `PunterosActuales`: it answers from the parameters already held.
std::optional<bool> AnilloVornVacio(DialogoReloj& d) {
  const PunterosAnilloVorn p = LeerPunterosAnillo(d.s().ParametrosEquipo, d.s().InicioAnilloFichadas);
  if (!p.valido) return std::nullopt;
  return DistanciaEnAnillo(p, p.transmision, p.fin) == 0;
}

}  // namespace vw
