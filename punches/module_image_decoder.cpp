/*
 * Turns two hex or byte images of a module's memory into punch lines, and later works out what an
 * erase took from the same ring. The decoding entry points go through one helper, which finds the
 * model's ring, checks the image sizes and the clock field, and lends a decoder to a callback that
 * picks the stretch to walk. The decoder fills the result in place and carries month, minute
 * count, pending code and two doubt flags from record to record, so records must be visited in
 * ring order. The remaining functions check a pointer against the ring before they do arithmetic
 * with it, because the distance and block calculations rely on that.
 */
#include "punches/module_image_decoder.h"

#include <array>
#include <functional>

#include "platform/hex_digits.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

// Each image spans 0x4000 addresses, which is kBytesPorImagen, so the second one starts where the
// first ends.
constexpr uint32_t kInicioPrimera = 0x8000;
constexpr uint32_t kInicioSegunda = 0xC000;
constexpr uint32_t kUltimoRegistro = 0xFFEC;
// For ring arithmetic this is the same place as the ring's start: both are at distance 0 from each
// other.
constexpr uint32_t kFinAnillo = kUltimoRegistro + 4;  // an end pointer may point here
constexpr int kMaximoDigitos = 16;
constexpr int kMinutosDia = 1440;

enum class Registros { Cortos, Largos };

struct Familia {
  uint32_t bloque;
  uint32_t anillo;
  Registros registros;
};

// A start that fails the check is replaced by the model's own without a report, so callers learn
// from `inicioAnillo` which ring was walked.
std::optional<Familia> FamiliaDe(const AnilloModulo& anillo) {
  const RasgosModelo& m = Rasgos(anillo.modelo);
  // A block address of 0 marks a model with no ring to decode.
  if (m.moduloBloque == 0) return std::nullopt;
  // A start given must leave the ring a record at least, past the block.
  const bool dado = anillo.inicio > m.moduloBloque && anillo.inicio < kUltimoRegistro && anillo.inicio % 4 == 0;
  return Familia{static_cast<uint32_t>(m.moduloBloque),
                 dado ? anillo.inicio : static_cast<uint32_t>(m.moduloAnillo),
                 m.moduloRegistrosLargos ? Registros::Largos : Registros::Cortos};
}

// The ring `dec` walked.
std::optional<Familia> FamiliaDe(const ResultadoDecodificacion& dec, Modelo modelo) {
  // The recorded start was either accepted before or is the model's usual one, so with the same
  // model the same ring comes out.
  return FamiliaDe(AnilloModulo(modelo, dec.inicioAnillo));
}

// The module's memory as the two images give it; an address the images do
// not cover, or whose byte is unknown, has no value.
class Memoria {
 public:
  Memoria(const ImagenMemoria& primera, const ImagenMemoria& segunda)
      : primera_(primera), segunda_(segunda) {}

  // A short image and an unknown byte look alike to the callers: both give no value, so neither
  // can pass for a real 0.
  std::optional<uint8_t> Byte(uint32_t direccion) const {
    const ImagenMemoria* imagen = nullptr;
    uint32_t inicio = 0;
    if (direccion >= kInicioPrimera && direccion < kInicioSegunda) {
      imagen = &primera_;
      inicio = kInicioPrimera;
    } else if (direccion >= kInicioSegunda && direccion <= 0xFFFF) {
      imagen = &segunda_;
      inicio = kInicioSegunda;
    } else {
      return std::nullopt;
    }
    // Address 0xC010, for example, is index 0x10 of the second image.
    const size_t i = direccion - inicio;
    if (i >= imagen->bytes.size() || imagen->bytes[i] < 0) return std::nullopt;
    return static_cast<uint8_t>(imagen->bytes[i]);
  }

  std::optional<uint16_t> Palabra(uint32_t direccion) const {  // low byte first
    // The two bytes are looked up separately, so a word may straddle the images. Bytes 00 A3 give
    // 0xA300.
    const auto bajo = Byte(direccion), alto = Byte(direccion + 1);
    if (!bajo || !alto) return std::nullopt;
    return static_cast<uint16_t>(*alto * 256 + *bajo);
  }

 private:
  const ImagenMemoria& primera_;
  const ImagenMemoria& segunda_;
};

// A pointer names a record of the ring, or the end of the last one.
bool PunteroEnAnillo(const Familia& f, uint32_t p) {
  // The lower bound is tested first because the subtraction is unsigned and would wrap for a
  // pointer below the ring.
  return p >= f.anillo && p <= kFinAnillo && (p - f.anillo) % 4 == 0;
}

// Bytes from pointer `desde` on to pointer `hasta`, going round the ring
// (the end of the last record is the ring's start).
uint32_t DistanciaEnAnillo(const Familia& f, uint32_t desde, uint32_t hasta) {
  // Both pointers must already have passed PunteroEnAnillo. With the ring at 0xA300 the size is
  // 0x5CF0, and from 0xFFEC to 0xA304 the result is (4 + 0x5CF0 - 0x5CEC) % 0x5CF0 = 8, two
  // records. Adding the size before subtracting keeps the unsigned value from going below zero.
  // Equal pointers give 0, so a distance can't express a whole turn.
  const uint32_t tamanio = kFinAnillo - f.anillo;
  return ((hasta - f.anillo) % tamanio + tamanio - (desde - f.anillo) % tamanio) % tamanio;
}

// 0x12 is 18 as a number, and 18 - 6 = 12. A 0 stays 0 and is refused later, when a punch is
// dated.
int MesBCD(uint8_t b) { return b > 12 ? b - 6 : b; }

std::string Hex4(uint32_t n) { return "&H" + Hex(n); }

// The space, 0x20, is left out on purpose of the range: capture lines separate their fields with
// spaces.
bool CodigoImprimible(uint8_t a, uint8_t b) {
  return a >= 0x21 && a <= 0x7E && b >= 0x21 && b <= 0x7E;
}

// Walks one stretch of the ring and appends to the result it was given. One object serves one
// walk, since its state runs on from the last record visited.
class Decodificador {
 public:
  Decodificador(const Memoria& memoria, const Familia& familia, std::string_view numeroReloj,
                const FechaHora& hoy, ResultadoDecodificacion& r)
      : memoria_(memoria), familia_(familia), reloj_(numeroReloj), hoy_(hoy), r_(r) {}

  void Problema(std::string texto) {
    // The count goes up even when the text is no longer kept. ImagenSana compares that count with
    // the number of rejected records, so a rejection must raise exactly one problem, and a problem
    // with no rejected record marks the image as unsound.
    if (r_.cantidadProblemas++ < ResultadoDecodificacion::kMaximoProblemas)
      r_.problemas.push_back(std::move(texto));
  }

  // A record that gives no line: a problem, and the record kept whole.
  void Rechazo(uint32_t d, std::string texto) {
    RegistroRechazado r;
    r.direccion = d;
    for (uint32_t i = 0; i < 4; ++i) {
      const auto v = memoria_.Byte(d + i);
      // The padding keeps two characters per byte, so 5 becomes "05" and the text stays eight
      // characters long.
      r.bytes += v ? Right("0" + Hex(*v), 2) : "??";
    }
    r.motivo = texto;
    // The index is the size before the push below, so this line has to come before it.
    r_.orden.push_back({true, r_.rechazados.size(), d});
    r_.rechazados.push_back(std::move(r));
    Problema(std::move(texto));
  }

  // Decodes the whole ring from its header. The offsets here count from 0, so `b + 3` is the
  // header's byte 4. The checks come before the result is filled in, so a refused header leaves no
  // pointers, digits or ranges behind.
  void Decodificar() {
    const uint32_t b = familia_.bloque;
    const auto mes = memoria_.Byte(b + 3);
    const auto fin = memoria_.Palabra(b + 12);
    const auto inicio = memoria_.Palabra(b + 14);
    const auto minutos = memoria_.Palabra(b + 16);
    const auto digitos = memoria_.Byte(b + 42);
    // Short records carry their own minute of the month, so only long ones need the header's
    // count.
    if (!mes || !fin || !inicio || !digitos || (familia_.registros == Registros::Largos && !minutos)) {
      Problema("Cabecera de la memoria ilegible: no se decodific\xF3 ninguna fichada");
      return;
    }
    if (*digitos < 1 || *digitos > kMaximoDigitos) {
      Problema("D\xEDgitos de tarjeta fuera de rango (" + std::to_string(*digitos) +
               "): no se decodific\xF3 ninguna fichada");
      return;
    }
    if (!EnAnillo(*inicio) || !EnAnillo(*fin)) {
      Problema("Punteros fuera del anillo (inicio " + Hex4(*inicio) + ", fin " + Hex4(*fin) +
               "): no se decodific\xF3 ninguna fichada");
      return;
    }
    r_.usado.push_back({b + 3, b + 3});
    // The minute count follows the start pointer directly, so one range covers both words.
    r_.usado.push_back({b + 14, familia_.registros == Registros::Largos ? b + 17 : b + 15});
    r_.usado.push_back({b + 42, b + 42});
    r_.digitosTarjeta = *digitos;
    r_.punteros = ResultadoDecodificacion::Punteros{*inicio, *fin};
    digitos_ = *digitos;
    mes_ = MesBCD(*mes);
    minutos_ = minutos.value_or(0);
    RecorrerAnillo(*inicio, *fin);
  }

  // Month, minute count and pending code come from `estado`, because the header's values hold at
  // its start pointer and not at `desde`. Only the card digits are taken from the header.
  void DecodificarTramo(uint32_t desde, uint32_t hasta, const EstadoImagen& estado) {
    const uint32_t b = familia_.bloque;
    const auto digitos = memoria_.Byte(b + 42);
    if (!digitos || *digitos < 1 || *digitos > kMaximoDigitos) {
      Problema("D\xEDgitos de tarjeta ilegibles o fuera de rango: no se decodific\xF3 ninguna fichada");
      return;
    }
    if (!EnAnillo(desde) || !EnAnillo(hasta)) {
      Problema("Tramo fuera del anillo (" + Hex4(desde) + " a " + Hex4(hasta) +
               "): no se decodific\xF3 ninguna fichada");
      return;
    }
    r_.usado.push_back({b + 42, b + 42});
    r_.digitosTarjeta = *digitos;
    r_.punteros = ResultadoDecodificacion::Punteros{desde, hasta};
    digitos_ = *digitos;
    mes_ = estado.mes;
    minutos_ = estado.minutos;
    // A code record may have been the last one before `desde`, with its punch the first of this
    // stretch.
    pendiente_ = estado.codigo;
    codigoDudoso_ = estado.codigoDudoso;
    tiempoDudoso_ = estado.tiempoDudoso;
    RecorrerAnillo(desde, hasta);
  }

  EstadoImagen Estado() const { return {mes_, minutos_, pendiente_, codigoDudoso_, tiempoDudoso_}; }

 private:
  bool EnAnillo(uint32_t p) const { return PunteroEnAnillo(familia_, p); }

  // The records from pointer `inicio` up to pointer `fin`, going round the
  // ring when it has wrapped.
  void RecorrerAnillo(uint32_t inicio, uint32_t fin) {
    // Equal pointers mean an empty ring, and nothing is walked.
    if (inicio < fin) {
      Recorrer(inicio, static_cast<int64_t>(fin) - 4);
    } else if (inicio > fin) {
      // With start 0xFFEC and end 0xA304 in a ring at 0xA300, this takes the record at 0xFFEC and
      // the next call the one at 0xA300. A start of 0xFFF0, or an end at the ring's start, makes
      // one of the two ranges empty, and Recorrer drops it.
      Recorrer(inicio, kUltimoRegistro);
      Recorrer(familia_.anillo, static_cast<int64_t>(fin) - 4);
    }
  }

  void Recorrer(int64_t desde, int64_t hasta) {
    if (desde > hasta) return;
    // `hasta` is the address of the last record, so its last byte lies 3 further on.
    r_.usado.push_back({static_cast<uint32_t>(desde), static_cast<uint32_t>(hasta + 3)});
    for (int64_t d = desde; d <= hasta; d += 4) Registro(static_cast<uint32_t>(d));
  }

  void Registro(uint32_t d) {
    std::array<uint8_t, 4> x{};
    for (uint32_t i = 0; i < 4; ++i) {
      const auto v = memoria_.Byte(d + i);
      if (!v) {
        // In a ring of long records the lost record may also have carried minutes to add, which
        // would leave the later times short.
        Rechazo(d, "Registro ilegible en " + Hex4(d));
        // Whatever it was (month, date, code or punch), what follows may
        // carry a wrong month, time or code until they are set again.
        tiempoDudoso_ = codigoDudoso_ = true;
        pendiente_.clear();
        return;
      }
      x[i] = *v;
    }
    if (familia_.registros == Registros::Cortos)
      RegistroCorto(d, x);
    else
      RegistroLargo(d, x);
  }

  // Bytes 81 2C CF 12 are a punch: card 1 * 256 + 44 = 300, default code "21" from the top bit,
  // and minute 0x12CF = 4815, which is day 3 at 08:15. Kinds from F0 up that match no branch are
  // passed over without a problem.
  void RegistroCorto(uint32_t d, const std::array<uint8_t, 4>& x) {
    if (x[2] == 0xF1 && x[3] == 0) {
      mes_ = MesBCD(x[1]);
      tiempoDudoso_ = false;
    } else if (x[2] == 0xF2) {
      Codigo(d, x);
    } else if (x[2] < 0xF0) {
      const int tarjeta = (x[0] & 0x7F) * 256 + x[1];
      const std::string defecto = std::string("2") + ((x[0] & 0x80) ? "1" : "0");
      Fichada(d, tarjeta, defecto, x[3] * 256 + x[2]);
    }
  }

  // Times are relative: a date record sets the count and the later code and punch records add to
  // it, so skipping one would shift those after it. Bytes 34 12 21 05 add 5 minutes and give card
  // 65536 + 18 * 256 + 52 = 70196 at reader 2, default code "22".
  void RegistroLargo(uint32_t d, const std::array<uint8_t, 4>& x) {
    if (x[2] == 0xFF) {
      mes_ = MesBCD(x[3]);
      minutos_ = x[1] * 256 + x[0];
      tiempoDudoso_ = false;
    } else if (x[2] == 0xF2) {
      // The minutes are added before the code is judged, so a rejected code still moves the time
      // on.
      minutos_ += x[3];
      Codigo(d, x);
    } else if (x[2] < 0xF0) {
      minutos_ += x[3];
      const int tarjeta = (x[2] & 0x0F) * 65536 + x[1] * 256 + x[0];
      const int lector = x[2] >> 4;
      // Codes are two characters: a reader number above 9 is no code this
      // program knows.
      const std::string defecto = lector <= 9 ? "2" + std::to_string(lector) : "";
      Fichada(d, tarjeta, defecto, minutos_);
    }
  }

  // The code waits for the next punch. Bytes 30 31 give "01", and a second code record before the
  // punch replaces the first.
  void Codigo(uint32_t d, const std::array<uint8_t, 4>& x) {
    if (CodigoImprimible(x[0], x[1])) {
      pendiente_ = {static_cast<char>(x[0]), static_cast<char>(x[1])};
      codigoDudoso_ = false;
    } else {
      Rechazo(d, "C\xF3" "digo no v\xE1lido en " + Hex4(d));
      pendiente_.clear();
      // Without this flag the next punch would be written with its default code, although the
      // clock had recorded another.
      codigoDudoso_ = true;
    }
  }

  void Fichada(uint32_t d, int tarjeta, const std::string& defecto, int64_t minutos) {
    // A code record takes precedence over the default built from the punch itself.
    const std::string codigo = pendiente_.empty() ? defecto : pendiente_;
    const bool codigoDudoso = codigoDudoso_;
    // The code and its doubt belong to this punch alone, so they are cleared before the first
    // return, even if the punch is rejected. `tiempoDudoso_` stays set until a month or date
    // record clears it.
    pendiente_.clear();
    codigoDudoso_ = false;
    if (tiempoDudoso_ || codigoDudoso) {
      Rechazo(d, "Fichada de la tarjeta " + std::to_string(tarjeta) + " en " + Hex4(d) +
               " sin fecha o c\xF3" "digo seguros tras un registro ilegible");
      return;
    }
    // Reached when the reader number is above 9 and no code record came before the punch.
    if (codigo.empty()) {
      Rechazo(d, "Fichada de la tarjeta " + std::to_string(tarjeta) + " en " + Hex4(d) +
               " con c\xF3" "digo desconocido");
      return;
    }
    // Minute 4815 gives day 3, and the remaining 495 minutes give 08:15.
    const int64_t dia = minutos / kMinutosDia;
    const int hora = static_cast<int>(minutos % kMinutosDia / 60);
    const int minuto = static_cast<int>(minutos % 60);
    // The records hold no year. With today in March 2024, a punch of month 12 belongs to 2023 and
    // one of month 2 to 2024.
    const int anio = mes_ > hoy_.mes ? hoy_.anio - 1 : hoy_.anio;
    // The month and the day's upper limit are tested before the call, so the narrowing of `dia` to
    // int can't lose anything.
    if (mes_ < 1 || mes_ > 12 || dia > 31 || !FechaValida(anio, mes_, static_cast<int>(dia))) {
      Rechazo(d, "Fichada de la tarjeta " + std::to_string(tarjeta) + " en " + Hex4(d) +
               " con fecha imposible (d\xED" "a " + std::to_string(dia) + ", mes " + std::to_string(mes_) + ")");
      return;
    }
    // With five card digits, the punch of card 300 on 3 May 2024 at 08:15 begins "00300 03/05/24
    // 08:15", followed by the clock field and the code.
    std::string l = Cero(tarjeta, digitos_);
    l += ' ' + Cero(dia, 2) + '/' + Cero(mes_, 2) + '/' + Cero(anio % 100, 2);
    l += ' ' + Cero(hora, 2) + ':' + Cero(minuto, 2);
    l += ' ' + reloj_ + ' ' + codigo;
    // As for rejected records, the index is taken before the line is pushed.
    r_.orden.push_back({false, r_.lineas.size(), d});
    r_.lineas.push_back(std::move(l));
    ++r_.fichadas;
  }

  // The memory and the result are held by reference and must outlive the decoder; the ring, clock
  // field and date are copies.
  const Memoria& memoria_;
  const Familia familia_;
  const std::string reloj_;
  const FechaHora hoy_;
  ResultadoDecodificacion& r_;

  int digitos_ = 0;
  int mes_ = 0;
  // Long records keep adding to this until a date record sets it again, so it is wider than the
  // header's 16-bit word.
  int64_t minutos_ = 0;
  std::string pendiente_;      // code of the next punch, from a code record
  bool tiempoDudoso_ = false;  // month or minute count may be wrong
  bool codigoDudoso_ = false;  // the next punch's code may be wrong
};

}  // namespace

std::string LineaRegistroRechazado(const RegistroRechazado& r) {
  // The literal is split after \xF3 because the "d" that follows is a hexadecimal digit and would
  // be read as part of the escape.
  return "Memoria del m\xF3" "dulo " + Hex4(r.direccion) + ": " + r.bytes + " - " + r.motivo;
}

ImagenMemoria ImagenDeHex(std::string_view hex) {
  ImagenMemoria m;
  m.bytes.reserve(hex.size() / 2);
  // An odd last digit has no partner and is dropped: five digits give two bytes and set
  // `digitoSuelto`.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    // A pair that is not hexadecimal still takes its place, so the bytes after it keep their
    // addresses.
    m.bytes.push_back(static_cast<int16_t>(ByteDeHex(hex, i)));
  }
  m.digitoSuelto = hex.size() % 2 != 0;
  return m;
}

ImagenMemoria ImagenDeBytes(std::string_view bytes) {
  ImagenMemoria m;
  m.bytes.reserve(bytes.size());
  // Going through uint8_t keeps bytes from 0x80 up positive; a negative value would count as
  // unknown.
  for (const char c : bytes) m.bytes.push_back(static_cast<uint8_t>(c));
  return m;
}

namespace {

// Lengths first: an image of another size, or with a digit left over, was
// not read as it should have been, even when the ring itself is sound.
// False when the clock field cannot be written: nothing is decoded.
bool ImagenesYReloj(Decodificador& decodificador, const ImagenMemoria& primera, const ImagenMemoria& segunda,
                    std::string_view numeroReloj) {
  for (const auto* imagen : {&primera, &segunda}) {
    const std::string cual = imagen == &primera ? "primera" : "segunda";
    // A wrong length is reported but does not stop the decoding: records beyond a short image are
    // rejected one by one when their bytes are missing.
    if (imagen->bytes.size() != kBytesPorImagen)
      decodificador.Problema("La " + cual + " imagen tiene " + std::to_string(imagen->bytes.size()) +
                             " bytes en lugar de " + std::to_string(kBytesPorImagen));
    if (imagen->digitoSuelto)
      decodificador.Problema("La " + cual + " imagen tiene un d\xEDgito hexadecimal suelto");
  }
  bool relojValido = numeroReloj.size() == 5;
  // A control character such as a line end inside the clock field would break the capture line in
  // two.
  for (const char c : numeroReloj)
    if (static_cast<unsigned char>(c) < 0x20) relojValido = false;
  if (!relojValido) decodificador.Problema("N\xFAmero de reloj no v\xE1lido: no se decodific\xF3 ninguna fichada");
  return relojValido;
}

// The model's decoder over the images, when the model has a ring to
// decode and the images and the clock field can be used: `recorrer` walks
// the records it is to decode.
ResultadoDecodificacion ConDecodificador(const ImagenMemoria& primera, const ImagenMemoria& segunda,
                                         const AnilloModulo& anillo, std::string_view numeroReloj,
                                         const FechaHora& hoy,
                                         const std::function<void(Decodificador&)>& recorrer) {
  ResultadoDecodificacion r;
  const auto familia = FamiliaDe(anillo);
  if (!familia) return r;
  // Set before the checks below, so a caller can tell a model without a ring from an image that
  // could not be used.
  r.familiaConocida = true;
  r.inicioAnillo = familia->anillo;

  Memoria memoria(primera, segunda);
  // The decoder writes straight into `r`, so problems found before the walk and those found during
  // it share one list and one count.
  Decodificador decodificador(memoria, *familia, numeroReloj, hoy, r);
  if (!ImagenesYReloj(decodificador, primera, segunda, numeroReloj)) return r;
  recorrer(decodificador);
  r.final = decodificador.Estado();
  return r;
}

}  // namespace

ResultadoDecodificacion DecodificarMemoria(const ImagenMemoria& primera, const ImagenMemoria& segunda,
                                           const AnilloModulo& anillo, std::string_view numeroReloj,
                                           const FechaHora& hoy) {
  return ConDecodificador(primera, segunda, anillo, numeroReloj, hoy, [](Decodificador& d) { d.Decodificar(); });
}

ResultadoDecodificacion DecodificarTramo(const ImagenMemoria& primera, const ImagenMemoria& segunda,
                                         const AnilloModulo& anillo, std::string_view numeroReloj,
                                         const FechaHora& hoy, uint32_t desde, uint32_t hasta,
                                         const EstadoImagen& estado) {
  // Capturing by reference is enough, because the callback runs before this call returns.
  return ConDecodificador(primera, segunda, anillo, numeroReloj, hoy,
                          [&](Decodificador& d) { d.DecodificarTramo(desde, hasta, estado); });
}

std::optional<std::string> RegistroAnterior(const ImagenMemoria& primera, const ImagenMemoria& segunda,
                                            const AnilloModulo& anillo, uint32_t fin) {
  const auto familia = FamiliaDe(anillo);
  if (!familia || !PunteroEnAnillo(*familia, fin)) return std::nullopt;
  // The record before the ring's start is the last one, at 0xFFEC.
  const uint32_t d = fin == familia->anillo ? kUltimoRegistro : fin - 4;
  const Memoria memoria(primera, segunda);
  std::string r;
  for (uint32_t i = 0; i < 4; ++i) {
    const auto b = memoria.Byte(d + i);
    if (!b) return std::nullopt;
    r += static_cast<char>(*b);
  }
  return r;
}

// Compares the header after the erase with the earlier read. Say the ring starts at 0xA300, where
// the old start pointer was, and was read up to 0xA320; the header now has start 0xA328 and end
// 0xA330. The distances are 40 taken, 32 read and 48 now, so all entries were taken, the unread
// stretch is 0xA320 to 0xA328, and it holds (40 - 32) / 4 = 2 records.
std::optional<BorradoDeImagen> EntradasBorradas(const ResultadoDecodificacion& dec, Modelo modelo,
                                                std::string_view bloqueHex) {
  const auto familia = FamiliaDe(dec, modelo);
  if (!familia || !dec.punteros || bloqueHex.size() != 32) return std::nullopt;
  const ImagenMemoria bloque = ImagenDeHex(bloqueHex);
  // One unknown byte is enough to refuse the block, even outside the pointers.
  for (const int16_t b : bloque.bytes)
    if (b < 0) return std::nullopt;
  const auto palabra = [&](size_t i) { return static_cast<uint32_t>(bloque.bytes[i + 1] * 256 + bloque.bytes[i]); };
  const uint32_t fin = palabra(12);
  const uint32_t inicio = palabra(14);
  if (!PunteroEnAnillo(*familia, inicio) || !PunteroEnAnillo(*familia, fin)) return std::nullopt;
  const uint32_t antes = dec.punteros->inicio;
  // Measuring all three from the old start pointer makes them comparable as plain numbers, even
  // when the ring has wrapped between them.
  const uint32_t tomado = DistanciaEnAnillo(*familia, antes, inicio);
  const uint32_t leido = DistanciaEnAnillo(*familia, antes, dec.punteros->fin);
  const uint32_t ahora = DistanciaEnAnillo(*familia, antes, fin);
  // Only the erase moves the start pointer, up to the end pointer; the end
  // pointer only grows.
  if (tomado > ahora || ahora < leido) return std::nullopt;
  BorradoDeImagen r;
  // `orden` holds punch lines and rejected records only, so this counts entries and not ring
  // records: month, date and valid code records are absent from it. The loop may stop at the first
  // entry not taken because the entries are in ring order.
  while (r.entradas < dec.orden.size() && DistanciaEnAnillo(*familia, antes, dec.orden[r.entradas].direccion) < tomado)
    ++r.entradas;
  r.desde = dec.punteros->fin;
  r.hasta = tomado > leido ? inicio : r.desde;
  r.registrosSinLeer = tomado > leido ? (tomado - leido) / 4 : 0;
  return r;
}

// Unusable pointers and an empty stretch both give an empty list.
std::vector<uint32_t> BloquesDelTramo(const AnilloModulo& anillo, uint32_t desde, uint32_t hasta) {
  std::vector<uint32_t> r;
  const auto familia = FamiliaDe(anillo);
  if (!familia || !PunteroEnAnillo(*familia, desde) || !PunteroEnAnillo(*familia, hasta)) return r;
  const uint32_t registros = DistanciaEnAnillo(*familia, desde, hasta) / 4;
  uint32_t a = desde;
  for (uint32_t i = 0; i < registros; ++i, a += 4) {
    // Tested before the address is used, since `desde` itself may be the end of the last record.
    if (a >= kFinAnillo) a = familia->anillo;
    const uint32_t bloque = a & ~0xFu;
    // Records of one block come one after another, so comparing with the last block is enough:
    // 0xA304 and 0xA308 both give 0xA300 once. A stretch that goes nearly all the way round, as
    // from 0xA308 to 0xA304, ends in the block it began in and lists it twice.
    if (r.empty() || r.back() != bloque) r.push_back(bloque);
  }
  return r;
}

bool AmpliarImagen(ImagenMemoria& primera, ImagenMemoria& segunda, const AnilloModulo& anillo,
                   const std::vector<BloqueImagen>& bloques, uint32_t fin) {
  const auto familia = FamiliaDe(anillo);
  if (!familia || !PunteroEnAnillo(*familia, fin)) return false;
  // Gives the cell for an address, or null outside the images. For an address below 0x8000 the
  // index wraps to a huge number, but the range test comes first and it is not used.
  auto lugar = [&](uint32_t d) -> int16_t* {
    ImagenMemoria& m = d < kInicioSegunda ? primera : segunda;
    const uint32_t i = d - (d < kInicioSegunda ? kInicioPrimera : kInicioSegunda);
    return d >= kInicioPrimera && d <= 0xFFFF && i < m.bytes.size() ? &m.bytes[i] : nullptr;
  };
  const uint32_t cabecera = familia->bloque + 12;
  // All the places are checked before the first write, so a refusal leaves both images as they
  // were.
  for (const BloqueImagen& b : bloques)
    for (uint32_t i = 0; i < b.bytes.size(); ++i)
      if (!lugar(b.direccion + i)) return false;
  if (!lugar(cabecera) || !lugar(cabecera + 1)) return false;
  // The blocks go in first and the end pointer last, low byte first, so `fin` prevails even when
  // one of the blocks covers the header.
  for (const BloqueImagen& b : bloques)
    for (uint32_t i = 0; i < b.bytes.size(); ++i)
      *lugar(b.direccion + i) = static_cast<uint8_t>(b.bytes[i]);
  *lugar(cabecera) = static_cast<int16_t>(fin & 0xFF);
  *lugar(cabecera + 1) = static_cast<int16_t>(fin >> 8);
  return true;
}

ResultadoDecodificacionArchivo DecodificarMemoria(const ImagenMemoria& primera,
                                                  const ImagenMemoria& segunda,
                                                  const AnilloModulo& anillo,
                                                  std::string_view numeroReloj,
                                                  const FechaHora& hoy,
                                                  const std::filesystem::path& archivoCaptura) {
  ResultadoDecodificacionArchivo r;
  r.decodificacion = DecodificarMemoria(primera, segunda, anillo, numeroReloj, hoy);
  // The lines are appended whatever problems were found, and the rejected records are not written
  // here. Before an erase the caller therefore has to look at `agregado` and at the decoding's own
  // result, and store `rechazados` itself.
  r.agregado = AgregarLineas(archivoCaptura, r.decodificacion.lineas);
  return r;
}

}  // namespace vw
