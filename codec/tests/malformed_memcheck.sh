#!/usr/bin/env bash
# Runs qv12r15 on malformed inputs under valgrind's memory checker: the tool
# must end with one of its exit codes, never crash, and touch no memory it
# does not own. The fixtures are made here from a small transfer batch.
#   malformed_memcheck.sh <qv12r15> <xer-to-der converter> <work folder>
set -uo pipefail
TOOL="$1" CONV="$2" WORK="$3"
rm -rf "$WORK" && mkdir -p "$WORK/src" "$WORK/data/tmp/10001"
WS="$WORK/data/tmp/10001"

# A transfer batch with one call event, as XER; the converter makes its DER.
cat > "$WORK/batch.xer" <<'XER'
<DataInterChange><transferBatch>
<batchControlInfo><sender>4641524F31</sender><recipient>4D59524131</recipient>
<fileSequenceNumber>3030303031</fileSequenceNumber></batchControlInfo>
<callEventDetails><mobileOriginatedCall><basicCallInformation>
<chargeableSubscriber><simChargeableSubscriber><imsi>13F0</imsi></simChargeableSubscriber></chargeableSubscriber>
<callEventStartTimeStamp><localTimeStamp>3230313430313031313230303030</localTimeStamp><utcTimeOffsetCode>0</utcTimeOffsetCode></callEventStartTimeStamp>
<totalCallEventDuration>60</totalCallEventDuration></basicCallInformation></mobileOriginatedCall></callEventDetails>
<auditControlInfo><callEventDetailsCount>1</callEventDetailsCount></auditControlInfo>
</transferBatch></DataInterChange>
XER
"$CONV" -ixer -oder -p DataInterChange "$WORK/batch.xer" > "$WORK/good.ber" || { echo "converter failed"; exit 1; }
size=$(stat -c %s "$WORK/good.ber")

# name -> how it is made from the good file
: > "$WORK/src/empty.ber"
head -c $((size / 2)) "$WORK/good.ber" > "$WORK/src/truncated.ber"
{ printf '\x30'; tail -c +2 "$WORK/good.ber"; } > "$WORK/src/wrongtag.ber"
{ head -c 1 "$WORK/good.ber"; printf '\x84\xff\xff\xff\xff'; tail -c +3 "$WORK/good.ber"; } > "$WORK/src/brokenlength.ber"
{ cat "$WORK/good.ber"; printf '\x00\x00\x00\x00'; } > "$WORK/src/trailing.ber"
head -c 7 /dev/urandom > "$WORK/src/garbage.ber"
cp "$WORK/good.ber" "$WORK/src/good.ber"

failed=0
id=0
for f in "$WORK"/src/*.ber; do
  name=$(basename "$f")
  id=$((id + 1))
  valgrind --quiet --error-exitcode=99 --errors-for-leak-kinds=none --track-origins=no \
    "$TOOL" "FROMFILE=$name" "FILEID=$id" FROMTD=TAP FROMVERSION=312 "SPATH=$WORK/src" \
    "DPATH=$WS" INSTANCE=10001 "DATAPATH=$WORK/data" -D > "$WORK/$name.log" 2>&1
  rc=$?
  case $rc in
    0|65|66|71) echo "ok   $name: exit $rc" ;;
    *) echo "FAIL $name: exit $rc"; tail -20 "$WORK/$name.log"; failed=1 ;;
  esac
  # A failed run leaves no decoded XML behind.
  if [ $rc -ne 0 ] && [ -e "$WS/$name.xml" ]; then
    echo "FAIL $name: a decoded XML was left after exit $rc"; failed=1
  fi
done
exit $failed
