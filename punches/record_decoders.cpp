/*
 * Turns raw clock memory and answer frames into the text lines of a capture file. Record-by-record
 * frames go one at a time through the fixed-offset decoder, which settles month and year against
 * the PC's date. For the NW ring the control block is read first, its two pointers give the memory
 * stretches still to fetch, and the fetched bytes, joined in ring order, are decoded six at a time
 * starting from the block's year and month. The functions share no state: whatever carries over is
 * passed in and returned.
 */
#include "punches/record_decoders.h"

#include "platform/hex_digits.h"
#include "platform/runtime.h"
#include "punches/canteen_suffix.h"
#include "punches/capture_line.h"

namespace vw {

namespace {

std::string Dos(int64_t n) { return Cero(n, 2); }

std::string HexDos(int b) { return Right("00" + Hex(b), 2); }

int Byte(std::string_view bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

// Gives -1 for anything but four hex digits; the pointer check against 0x8000 then rejects the
// block.
int64_t ValorHex16(std::string_view hex4) {
  const int alto = ByteDeHex(hex4, 0), bajo = ByteDeHex(hex4, 2);
  if (hex4.size() != 4 || alto < 0 || bajo < 0) return -1;
  return alto * 256 + bajo;
}

}  // namespace

FechasPc FechasParaAnio(const FechaHora& hoy) {
  FechasPc f;
  f.Y0 = Format(hoy, "yy");
  // Year 00 has to wrap by hand, since subtracting one would give -1.
  f.Y1 = f.Y0 == "00" ? "99" : Dos(static_cast<int64_t>(Val(f.Y0)) - 1);
  const std::string ddmm = Format(hoy, "ddMMyyyy");
  f.M0 = Mid(ddmm, 3, 2);
  f.D0 = Mid(ddmm, 1, 2);
  return f;
}

// For NW models the first run length missing from the layout ends the search: with eight "t" the
// run of nine is not found and the width is 8. The search starts at three, so a layout with a
// shorter run, or none, gives 2.
int AnchoTarjeta(Modelo modelo, int digitosTarjeta, std::string_view formato) {
  if (Rasgos(modelo).nw) {
    int ancho = 8;
    for (int k = 3; k <= 15; ++k) {
      if (formato.find(std::string(static_cast<size_t>(k), 't')) == std::string_view::npos) {
        ancho = k - 1;
        break;
      }
    }
    return ancho;
  }
  return digitosTarjeta < 5 ? 5 : digitosTarjeta;
}

std::string CampoRelojNumerico(std::string_view serie) {
  return Right(Space(5) + Trim(Str(EnteroLeido<int64_t>(Val(serie)).value_or(0))), 5);
}

MesAnio InferirAnio(const std::string& mes, const std::string& dia, const FechasPc& pc) {
  MesAnio r{mes, pc.Y0};
  // A month more than one ahead of the PC's is taken from last year and kept: with the PC in
  // March, November gives 11 > 4.
  if (Val(mes) > Val(pc.M0) + 1) {
    r.anio = pc.Y1;
    return r;
  }
  if (mes > pc.M0 || (mes == "01" && pc.M0 == "12")) r.mes = pc.M0;
  if (r.mes == pc.M0 && dia > pc.D0) {
    r.mes = pc.M0 == "01" ? "12" : Dos(static_cast<int64_t>(Val(pc.M0)) - 1);
    r.anio = pc.Y1;
  }
  return r;
}

RegistroFrame DecodificarRegistro(std::string_view datos, int ancho, std::string_view campoReloj,
                                  const FechasPc& pc) {
  RegistroFrame r;
  r.codigo = Mid(datos, 1, 2);
  const std::string mes = Mid(datos, 3, 2);
  const std::string dia = Mid(datos, 5, 2);
  const std::string hora = Mid(datos, 7, 2);
  const std::string minuto = Mid(datos, 9, 2);
  // The stamp keeps the month as received, before the year rule can change it, so successive
  // stamps stay comparable.
  r.sello = Mid(datos, 3, 8);
  const std::string tarjeta = Right("00000" + Mid(datos, 11, ancho), ancho);
  const MesAnio ma = InferirAnio(mes, dia, pc);
  r.fechaHora = dia + "/" + ma.mes + "/" + ma.anio + " " + hora + ":" + minuto;
  r.linea = tarjeta + " " + r.fechaHora + " " + std::string(campoReloj) + " " + r.codigo;
  return r;
}

// Stamps have fixed width with the month first, so text order is time order within a year. Equal
// stamps are in sequence, and "01010005" after "12312358" is accepted as the new year.
bool FueraDeSecuencia(std::string_view sello, std::string_view previo) {
  return sello < previo && !(Left(sello, 2) == "01" && Left(previo, 2) == "12");
}

BloqueAnillo LeerBloqueAnilloNw(std::string_view hex32) {
  BloqueAnillo b;
  if (hex32.size() < 32) return b;
  b.fin = ValorHex16(hex32.substr(2, 4));
  b.transmision = ValorHex16(hex32.substr(12, 4));
  b.anio = std::string(hex32.substr(6, 2));
  b.mes = std::string(hex32.substr(8, 2));
  b.valido = b.fin >= 0x8000 && b.fin <= 0xFFFF && b.transmision >= 0x8000 &&
             b.transmision <= 0xFFFF;
  return b;
}

// The end pointer is exclusive, so equal pointers mean nothing to read. When the end lies before
// the start the ring has wrapped: from 0xFFF0 to 0x8008 gives 16 bytes at 0xFFF0 and then 8 at
// 0x8000.
std::vector<SegmentoMemoria> SegmentosAnilloNw(int64_t transmision, int64_t fin) {
  std::vector<SegmentoMemoria> s;
  if (fin >= transmision) {
    if (fin > transmision) s.push_back({transmision, fin - transmision});
  } else {
    s.push_back({transmision, 0x10000 - transmision});
    if (fin > 0x8000) s.push_back({0x8000, fin - 0x8000});
  }
  return s;
}

int64_t BytesSegmentos(const std::vector<SegmentoMemoria>& segmentos) {
  int64_t total = 0;
  for (const auto& s : segmentos) total += s.bytes;
  return total;
}

std::string SufijoComedorRegistro(const MenusComedor& menus, std::string_view codigo) {
  const std::string* menu = menus.Buscar(codigo);
  return menu ? SufijoPrecioComedor(*menu) : std::string();
}

std::string CodigoNw(int indice) {
  static const char* const kCodigos[8] = {"E1", "X1", "S1", "X2", "E2", "X3", "S2", "X4"};
  return kCodigos[indice & 7];
}

DecodificacionNw DecodificarAnilloNw(std::string_view bytes, std::string anio, std::string mes,
                                     int ancho, std::string_view campoReloj) {
  DecodificacionNw r;
  int64_t diaPrevio = 0;
  for (size_t p = 0; p + 6 <= bytes.size(); p += 6) {
    const int b1 = Byte(bytes, p), b2 = Byte(bytes, p + 1), b3 = Byte(bytes, p + 2),
              b4 = Byte(bytes, p + 3), b5 = Byte(bytes, p + 4), b6 = Byte(bytes, p + 5);
    // A zero minute count marks a date record, as day 1 already starts at minute 1440. Its year
    // and month bytes hold decimal digits as hex, so 0x24 reads "24"; out-of-range ones leave the
    // current date standing.
    if (b5 == 0 && b6 == 0) {
      if (b3 <= 0x99 && b4 <= 0x12) {
        anio = HexDos(b3);
        mes = HexDos(b4);
      }
      // Forgetting the previous day keeps the next punch from being taken for a month change on
      // top of this date.
      diaPrevio = 0;
      continue;
    }
    // Minutes counted from day 0 of the month: bytes 0x1E 0x1E give 7710, which is day 5 at 08:30.
    const int64_t m = b5 * 256 + b6;
    const int64_t dia = m / 1440;
    // Only a drop of more than 15 days means a new month: 31 then 1 advances it, while 20 then 18
    // is just a punch out of order.
    if (diaPrevio - 15 > dia) {
      int64_t nuevoMes = static_cast<int64_t>(Val(mes)) + 1;
      if (nuevoMes > 12) {
        nuevoMes = 1;
        anio = Right("0" + Trim(Str((static_cast<int64_t>(Val(anio)) + 1) % 100)), 2);
      }
      mes = Dos(nuevoMes);
    }
    diaPrevio = dia;
    // The card takes the low four bits of the first byte and the next three bytes; the top three
    // bits of the first byte are the code index.
    const int64_t tarjeta = static_cast<int64_t>(b1 & 0x0F) * 16777216 + b2 * 65536 + b3 * 256 + b4;
    LineaNw l;
    l.fechaHora = Dos(dia) + "/" + mes + "/" + anio + " " + Dos((m % 1440) / 60) + ":" + Dos(m % 60);
    l.linea = Right("00000000" + Trim(Str(tarjeta)), ancho) + " " + l.fechaHora + " " +
              std::string(campoReloj) + " " + CodigoNw(b1 >> 5);
    r.lineas.push_back(std::move(l));
  }
  r.anio = anio;
  r.mes = mes;
  return r;
}

}  // namespace vw
