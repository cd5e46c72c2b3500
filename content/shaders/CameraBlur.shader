{"format":"shader/1","name":"Hidden/CameraBlur","queue":2000,"props":{"_MainTex":["texture","white"],"_BlurRadius":["float",1]}}
