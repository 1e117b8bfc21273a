#include "link/reception.h"

#include <algorithm>

#include "link/link_support.h"

namespace vw {

DescripcionTrama TramaDeLargo(std::size_t largo) {
  return DescripcionTrama{[largo](std::string_view) { return largo; }};
}

std::size_t Faltan(const DescripcionTrama& trama, std::string_view recibido) {
  const std::size_t largo = trama.largo(recibido);
  return recibido.size() >= largo ? 0 : largo - recibido.size();
}

Recepcion RecibirTrama(Enlace& e, const std::function<Linea*()>& linea, const DescripcionTrama& trama,
                       Plazos plazos, const Cancelacion* cancelar) {
  Recepcion r;
  std::size_t vistos = 0;  // bytes waiting at the last look
  std::size_t largo = trama.largo({});
  FuenteTiempo& tiempo = e.entorno.tiempo;
  const int64_t inicio = plazos.totalMs > 0 ? tiempo.Milisegundos() : 0;
  while (true) {
    int64_t plazo = vistos == 0 ? plazos.primerByteMs : plazos.entreBytesMs;
    // A trickle of bytes, each in time, still ends at the whole-frame
    // deadline.
    if (plazos.totalMs > 0) plazo = std::min(plazo, std::max<int64_t>(0, plazos.totalMs - (tiempo.Milisegundos() - inicio)));
    // Until one more byte comes; the line itself is waited on for the whole
    // frame, so a frame that arrives at once is taken at once.
    std::size_t n = vistos;  // bytes waiting at the wait's last look
    const FinEspera fin = EsperarEnLinea(e, plazo, linea, largo, [&] {
      Linea* l = linea();
      if (!l) return true;
      // A frame the line holds whole already (its own wait collected it)
      // is not asked of the system again.
      n = l->BytesYaRecibidos();
      if (n < largo) n = l->BytesEsperando();
      // A connection the far end closed (a clock that restarted) brings
      // nothing more: the wait ends as one that timed out, at once.
      return n > vistos || !l->Abierta();
    }, cancelar);
    Linea* l = linea();
    if (!l) {
      r.fin = FinRecepcion::SinLinea;
      return r;
    }
    // A wait that ended without the bytes looks once more.
    if (fin != FinEspera::Listo) n = l->BytesEsperando();
    if (n > vistos) {
      vistos = n;
      const std::string recibido = l->Mirar(n);
      largo = trama.largo(recibido);
      if (n >= largo) {
        r.fin = FinRecepcion::Completa;
        r.bytes = l->Leer(largo);
        return r;
      }
      continue;
    }
    if (fin == FinEspera::Abortado) {
      r.fin = FinRecepcion::Cancelada;
      return r;
    }
    r.fin = vistos == 0 ? FinRecepcion::Silencio : FinRecepcion::Incompleta;
    return r;
  }
}

}  // namespace vw
