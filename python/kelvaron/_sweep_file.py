"""A sweep's results in a file, block by block in the designs' order, so that
a sweep larger than memory fits and one interrupted goes on where it
stopped: CSV (one file), or Parquet with pyarrow (a folder of one file per
block, each written whole under a temporary name and renamed). Both begin
with what the sweep is (its fingerprint): a file of another sweep is
refused, never continued.
"""

import json
import os
import pathlib

import numpy as np

from . import _kelvaron

_CSV_MARK = "# kelvaron sweep "


def _pyarrow():
    try:
        import pyarrow
        import pyarrow.parquet
    except ImportError:
        return None
    return pyarrow


def _format_of(oPath):
    sSuffix = oPath.suffix.lower()
    if sSuffix == ".csv":
        return "csv"
    if sSuffix == ".parquet" or oPath.is_dir():
        if _pyarrow() is None:
            raise ImportError(f"{oPath}: Parquet needs pyarrow (pip install "
                              "pyarrow), or name a .csv file")
        return "parquet"
    if oPath.exists():
        return "csv"
    return "parquet" if _pyarrow() is not None else "csv"


def _header(oPlan):
    dHeader = {"kelvaron": _kelvaron.__version__,
               "fingerprint": oPlan.sFingerprint, "designs": oPlan.nDesigns,
               "shape": list(oPlan.tShape), "mode": oPlan.sMode,
               "axes": oPlan.asAxes}
    if oPlan.kind != "resistance":
        dHeader.update(kind=oPlan.kind, fields=[
            [sName, np.dtype(oType).name, nWidth]
            for sName, oType, nWidth in oPlan.fields()], **oPlan.header())
    return dHeader


# The fields of a file whose header names none: a sweep of the resistance.
_RESISTANCE_FIELDS = [["total", "float64", 1], ["code", "int16", 1]]


def fields_of(dHeader):
    """(name, dtype, figures per design) of each of a file's fields."""
    return [(sName, np.dtype(sType), nWidth)
            for sName, sType, nWidth in dHeader.get("fields",
                                                    _RESISTANCE_FIELDS)]


def _refuse_other(oPath, dHeader, oPlan):
    if dHeader.get("fingerprint") != oPlan.sFingerprint:
        raise ValueError(
            f"{oPath} holds another sweep (another project, keys, values, "
            f"mode or kelvaron {dHeader.get('kelvaron')}): name another "
            "file, or remove it to start again")


class _CsvWriter:
    sFormat = "csv"

    def __init__(self, oPath, oPlan):
        self.oPath = oPath
        self.oPlan = oPlan
        self.nDone = 0
        if oPath.exists() and oPath.stat().st_size > 0:
            self.nDone = self._resume()
            self.oFile = open(oPath, "a", encoding="ascii", newline="\n")
            return
        self.oFile = open(oPath, "w", encoding="ascii", newline="\n")
        self.oFile.write(_CSV_MARK + json.dumps(_header(oPlan)) + "\n")
        self.oFile.write(",".join(["design"] + oPlan.asAxes +
                                  oPlan.column_names()) + "\n")
        self._flush()

    def _resume(self):
        # The whole rows written before the sweep stopped; a row cut short
        # by the stop is cut off, and the sweep goes on after the last
        # whole one.
        with open(self.oPath, "rb") as oFile:
            sFirst = oFile.readline().decode("ascii", "replace")
            if not sFirst.startswith(_CSV_MARK) or not sFirst.endswith("\n"):
                raise ValueError(f"{self.oPath} is no file of a sweep's "
                                 "results: name another file")
            _refuse_other(self.oPath,
                          json.loads(sFirst[len(_CSV_MARK):]), self.oPlan)
            oFile.seek(0)
            nLines, nEnd, nAt = 0, 0, 0
            while True:
                bChunk = oFile.read(1 << 20)
                if not bChunk:
                    break
                nLines += bChunk.count(b"\n")
                nLast = bChunk.rfind(b"\n")
                if nLast >= 0:
                    nEnd = nAt + nLast + 1
                nAt += len(bChunk)
            oFile.seek(max(0, nEnd - 4096))
            sTail = oFile.read(nEnd - max(0, nEnd - 4096)).decode("ascii")
        os.truncate(self.oPath, nEnd)
        nRows = nLines - 2
        if nRows < 0:
            raise ValueError(f"{self.oPath} lacks its column names: remove it")
        if nRows > 0:
            sLast = sTail.rstrip("\n").rsplit("\n", 1)[-1]
            if sLast.split(",", 1)[0] != str(nRows - 1):
                raise ValueError(f"{self.oPath}: its last row is not design "
                                 f"{nRows - 1}: remove it to start again")
        return nRows

    def _flush(self):
        self.oFile.flush()
        os.fsync(self.oFile.fileno())

    def write(self, nFirst, aArrays):
        # repr gives the shortest text that reads back as the same double.
        nCount = aArrays[-1].size
        aoColumns = [range(nFirst, nFirst + nCount)]
        aoColumns += [map(repr, o.tolist())
                      for o in self.oPlan.axis_values(nFirst, nCount)]
        for oArray in aArrays:
            fnText = str if oArray.dtype.kind in "iu" else repr
            oCells = oArray.reshape(nCount, -1)
            aoColumns += [map(fnText, oCells[:, n].tolist())
                          for n in range(oCells.shape[1])]
        self.oFile.write("".join(
            ",".join(map(str, oRow)) + "\n" for oRow in zip(*aoColumns)))
        self._flush()
        self.nDone = nFirst + nCount

    def close(self):
        self.oFile.close()


class _ParquetWriter:
    sFormat = "parquet"

    def __init__(self, oPath, oPlan):
        self.oPath = oPath
        self.oPlan = oPlan
        self.pa = _pyarrow()
        oPath.mkdir(exist_ok=True)
        for oStray in oPath.glob(".block-*"):
            oStray.unlink()
        self.nDone = 0
        for oPart in _parquet_parts(oPath):
            dHeader = _parquet_header(self.pa, oPart)
            _refuse_other(oPath, dHeader, oPlan)
            nFirst = int(oPart.stem.split("-")[1])
            if nFirst != self.nDone:
                raise ValueError(f"{oPart} does not follow design "
                                 f"{self.nDone}: remove {oPath} to start "
                                 "again")
            self.nDone += self.pa.parquet.read_metadata(str(oPart)).num_rows

    def write(self, nFirst, aArrays):
        nCount = aArrays[-1].size
        dColumns = {"design": np.arange(nFirst, nFirst + nCount)}
        dColumns.update(zip(self.oPlan.asAxes,
                            self.oPlan.axis_values(nFirst, nCount)))
        asNames = iter(self.oPlan.column_names())
        for oArray in aArrays:
            oCells = oArray.reshape(nCount, -1)
            for n in range(oCells.shape[1]):
                dColumns[next(asNames)] = oCells[:, n]
        oTable = self.pa.table(dColumns).replace_schema_metadata(
            {"kelvaron": json.dumps(_header(self.oPlan))})
        oPart = self.oPath / f"block-{nFirst:015d}.parquet"
        oTemp = self.oPath / f".{oPart.name}"
        self.pa.parquet.write_table(oTable, str(oTemp))
        with open(oTemp, "rb") as oFile:
            os.fsync(oFile.fileno())
        os.replace(oTemp, oPart)
        self.nDone = nFirst + nCount

    def close(self):
        pass


def _parquet_parts(oPath):
    return sorted(oPath.glob("block-*.parquet"))


def _parquet_header(pa, oPart):
    return json.loads(
        pa.parquet.read_schema(str(oPart)).metadata[b"kelvaron"])


def open_writer(oFile, oPlan):
    oPath = pathlib.Path(oFile)
    sFormat = _format_of(oPath)
    return _CsvWriter(oPath, oPlan) if sFormat == "csv" \
        else _ParquetWriter(oPath, oPlan)


def read_sweep(oFile):
    """(arrays, header) of a whole sweep's file: each field's array, flat
    in the designs' order, and what the file says of the sweep."""
    oPath = pathlib.Path(oFile)
    if oPath.is_dir():
        pa = _pyarrow()
        if pa is None:
            raise ImportError(f"{oPath}: Parquet needs pyarrow")
        aoParts = _parquet_parts(oPath)
        if not aoParts:
            raise ValueError(f"{oPath} holds no block of a sweep")
        dHeader = _parquet_header(pa, aoParts[0])
        aoFields = fields_of(dHeader)
        aoTables = [pa.parquet.read_table(str(o)) for o in aoParts]
        nWidths = sum(nWidth for _, _, nWidth in aoFields)
        aoCells = [np.concatenate([o.column(o.num_columns - nWidths + n)
                                   .to_numpy() for o in aoTables])
                   for n in range(nWidths)]
    else:
        with open(oPath, encoding="ascii") as oText:
            sFirst = oText.readline()
            if not sFirst.startswith(_CSV_MARK):
                raise ValueError(f"{oPath} is no file of a sweep's results")
            dHeader = json.loads(sFirst[len(_CSV_MARK):])
            aoFields = fields_of(dHeader)
            nWidths = sum(nWidth for _, _, nWidth in aoFields)
            oText.readline()
            aasRows = []
            for sLine in oText:
                if not sLine.endswith("\n"):
                    break
                aasRows.append(sLine.rstrip("\n").rsplit(",", nWidths)[1:])
        aoCells = [[asRow[n] for asRow in aasRows] for n in range(nWidths)]
    aArrays = []
    nAt = 0
    for _, oType, nWidth in aoFields:
        oArray = np.empty((len(aoCells[0]) if nWidths else 0, nWidth),
                          dtype=oType)
        fnNumber = float if oType.kind == "f" else int
        for n in range(nWidth):
            oArray[:, n] = [fnNumber(o) for o in aoCells[nAt + n]]
        aArrays.append(oArray.reshape(-1))
        nAt += nWidth
    nRows = aArrays[-1].size
    if nRows != dHeader["designs"]:
        raise ValueError(f"{oPath} holds {nRows:,} of the sweep's "
                         f"{dHeader['designs']:,} designs: run the sweep "
                         "again with this file to compute the rest")
    return aArrays, dHeader
