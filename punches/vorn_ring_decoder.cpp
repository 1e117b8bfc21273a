/*
 * Turns a parameter block into checked ring pointers, those into address ranges to read, and the
 * bytes read there into capture lines. The pointers come first: ranges and distances are worked
 * out from the ring start set then, and no range is given unless they are valid. The decoder keeps
 * nothing between calls, so a ring read in pieces is decoded by handing each result's final state
 * to the next call.
 */
#include "punches/vorn_ring_decoder.h"

#include "platform/hex_digits.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int64_t kUltimoRegistro = 0xFFEC;
constexpr int64_t kFinAnillo = 0xFFF0;

int ByteHex(std::string_view hex, size_t byte) { return ByteDeHex(hex, 2 * byte); }

// Low byte first: bytes 34 12 give 0x1234. One unreadable byte makes the whole word -1.
int64_t Palabra(std::string_view hex, size_t byte) {
  const int lo = ByteHex(hex, byte), hi = ByteHex(hex, byte + 1);
  if (lo < 0 || hi < 0) return -1;
  return hi * 256 + lo;
}

// Packed-decimal months 0x10 to 0x12 read as 16 to 18; taking 6 gives 10 to 12.
int MesDeByte(int b) { return b > 12 ? b - 6 : b; }

std::string Dos(int64_t n) { return Cero(n, 2); }

}  // namespace

int64_t InicioAnilloVorn(std::string_view inicioAnillo) {
  return (Trim(inicioAnillo).empty() || Val("&H" + Trim(inicioAnillo)) == 0) ? 0xB000 : 0xD000;
}

PunterosAnilloVorn LeerPunterosAnillo(std::string_view hex, std::string_view inicioAnillo) {
  PunterosAnilloVorn p;
  p.inicio = InicioAnilloVorn(inicioAnillo);
  const int mes = ByteHex(hex, 3);
  p.contador = Palabra(hex, 16);
  p.fin = Palabra(hex, 12);
  p.transmision = Palabra(hex, 14);
  if (mes < 0 || p.contador < 0 || p.fin < 0 || p.transmision < 0) {
    p.parametrosIlegibles = true;
    return p;
  }
  p.mes = MesDeByte(mes);
  // An end past the top is carried round: 0xFFF4 in a ring from 0xB000 becomes 0xB004. One exactly
  // at the top stays, so that a full ring can be told from an empty one.
  if (p.fin > kFinAnillo) p.fin = p.inicio + (p.fin - kFinAnillo);
  // A transmit pointer at the very top is the ring's start; with the end
  // pointer there too the ring is empty, not full.
  if (p.transmision == kFinAnillo) {
    p.transmision = p.inicio;
    if (p.fin == kFinAnillo) p.fin = p.inicio;
  }
  auto enAnillo = [&](int64_t a, int64_t tope) {
    return a >= p.inicio && a <= tope && (a - p.inicio) % 4 == 0;
  };
  if (!enAnillo(p.transmision, kUltimoRegistro) || !enAnillo(p.fin, kFinAnillo)) {
    return p;
  }
  p.valido = true;
  return p;
}

std::vector<TramoAnillo> TramosAnillo(const PunterosAnilloVorn& p) {
  std::vector<TramoAnillo> t;
  if (!p.valido || p.fin == p.transmision) return t;
  if (p.fin > p.transmision) {
    t.push_back({p.transmision, p.fin - 4});
  } else {
    t.push_back({p.transmision, kUltimoRegistro});
    // With the start at 0xB000, transmit 0xFFE8 and end 0xB008 give 0xFFE8 to 0xFFEC, then 0xB000
    // to 0xB004. An end at the start adds no second range, which would run backwards.
    if (p.fin > p.inicio) t.push_back({p.inicio, p.fin - 4});
  }
  return t;
}

PunterosAnilloVorn PunterosReleidos(std::string parametrosHex, std::string_view punteros,
                                    std::string_view inicioAnillo) {
  constexpr size_t kPrimerDigito = 24;
  constexpr size_t kDigitos = 12;
  // Too few digits are handled as an empty block, so old and new pointers are not mixed.
  if (punteros.size() < kDigitos) return LeerPunterosAnillo("", inicioAnillo);
  if (parametrosHex.size() < kPrimerDigito + kDigitos) parametrosHex.resize(kPrimerDigito + kDigitos, ' ');
  parametrosHex.replace(kPrimerDigito, kDigitos, punteros.substr(0, kDigitos));
  return LeerPunterosAnillo(parametrosHex, inicioAnillo);
}

int64_t LugarEnAnillo(const PunterosAnilloVorn& p, int64_t direccion) {
  return direccion >= kFinAnillo ? p.inicio : direccion;
}

int64_t TamanioAnillo(const PunterosAnilloVorn& p) { return kFinAnillo - p.inicio; }

int64_t DistanciaEnAnillo(const PunterosAnilloVorn& p, int64_t desde, int64_t hasta) {
  const int64_t tamanio = TamanioAnillo(p);
  if (hasta == kFinAnillo && desde != kFinAnillo && LugarEnAnillo(p, desde) == p.inicio) return tamanio;
  // The remainder is negative when the way crosses the top, hence the added size: from 0xFFEC to
  // 0xB004 in a ring from 0xB000 gives 8.
  return ((LugarEnAnillo(p, hasta) - LugarEnAnillo(p, desde)) % tamanio + tamanio) % tamanio;
}

AvanceAnillo AvanceDesde(const PunterosAnilloVorn& q, int64_t desde, int64_t leido) {
  const int64_t tamanio = TamanioAnillo(q);
  const int64_t ocupado = DistanciaEnAnillo(q, q.transmision, q.fin);
  AvanceAnillo a;
  a.transmision = DistanciaEnAnillo(q, desde, q.transmision);
  if (a.transmision == 0 && ocupado < leido) a.transmision = tamanio;
  // Not wrapped, so it can pass the ring's size: of 20464 bytes, transmit 8 on with 20460 in use
  // gives 20468, and vuelta is set.
  a.fin = a.transmision + ocupado;
  a.vuelta = a.fin > tamanio && a.transmision < tamanio;
  return a;
}

DecodificacionAnillo DecodificarAnilloVorn(std::string_view datos, int cantidad, int mes,
                                           int64_t contador, int digitosTarjeta,
                                           std::string_view campoReloj, const FechaHora& hoy) {
  return DecodificarAnilloVorn(datos, cantidad, EstadoAnilloVorn{mes, contador, {}, {}}, digitosTarjeta,
                               campoReloj, hoy);
}

DecodificacionAnillo DecodificarAnilloVorn(std::string_view datos, int cantidad, EstadoAnilloVorn estado,
                                           int digitosTarjeta, std::string_view campoReloj,
                                           const FechaHora& hoy) {
  DecodificacionAnillo r;
  const std::string anioActual = Format(hoy, "yy");
  const std::string anioPasado = Format(SumarDias(hoy, -365), "yy");
  int mes = estado.mes;
  int64_t contador = estado.contador;
  std::string codigo = std::move(estado.codigo), sufijo = std::move(estado.sufijo);
  // Ends at the last counted record: a code or date record right after it stays undecoded and out
  // of the final state.
  for (size_t p = 0; p + 4 <= datos.size() && r.contados < cantidad; p += 4) {
    const int b0 = static_cast<unsigned char>(datos[p]);
    const int b1 = static_cast<unsigned char>(datos[p + 1]);
    const int b2 = static_cast<unsigned char>(datos[p + 2]);
    const int b3 = static_cast<unsigned char>(datos[p + 3]);
    if (b2 == 0xFF) {
      mes = MesDeByte(b3);
      contador = b1 * 256 + b0;
      continue;
    }
    if (b2 == 0xF2) {
      codigo = std::string{static_cast<char>(b0), static_cast<char>(b1)};
      contador += b3;
      continue;
    }
    if (b2 == 0xF1) {
      codigo = Right("00" + Hex(b0), 2);
      sufijo = Right("00" + Hex(b1), 2);
      contador += b3;
      continue;
    }
    ++r.contados;
    // Skipped before b3 is added, and a pending code waits for the next punch.
    if (b2 >= 0xF0) continue;  // counted by the clock, but no punch
    // With no code record before it, the high half of b2 gives the code: bytes 39 30 10 05 are
    // code 21, card 12345, five minutes on.
    if (codigo.empty()) codigo = "2" + Trim(Str(static_cast<int64_t>(b2 / 16)));
    contador += b3;
    const int64_t tarjeta = static_cast<int64_t>(b2 % 16) * 65536 + b1 * 256 + b0;
    std::string texto = Trim(Str(tarjeta));
    if (tarjeta < 1000) texto = Right("0000" + texto, 4);
    LineaAnillo l;
    l.desplazamiento = p;
    // The counter holds the day of the month and its minutes: 22085 is day 15, 08:05.
    l.sello = Dos(mes) + Dos(contador / 1440) + Dos((contador / 60) % 24) + Dos(contador % 60);
    // A month later than today's is taken as last year's, as for a December punch read in January.
    l.fechaHora = Dos(contador / 1440) + "/" + Dos(mes) + "/" +
                  (mes > hoy.mes ? anioPasado : anioActual) + " " + Dos((contador / 60) % 24) +
                  ":" + Dos(contador % 60);
    l.linea = Right("000000" + texto, digitosTarjeta) + " " + l.fechaHora + " " +
              std::string(campoReloj) + " " + codigo + sufijo;
    r.fichadas.push_back(std::move(l));
    codigo.clear();
    sufijo.clear();
  }
  r.final = EstadoAnilloVorn{mes, contador, std::move(codigo), std::move(sufijo)};
  return r;
}

}  // namespace vw
